#include "ui/list_order.h"

#include "text/cp850.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace ui {
namespace {

// The order is taken eight bytes at a time, each eight upper-cased and read as one number,
// its first byte the highest (zeros past the end), which orders texts the same way.
std::uint64_t foldedWord(std::string_view item, std::size_t offset) {
    static const auto fold = [] {
        std::array<std::uint8_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte)
            table[static_cast<std::size_t>(byte)] =
                text::upperCase(static_cast<std::uint8_t>(byte));
        return table;
    }();
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighBits = 0x80 * kOnes;
    if (offset + 8 <= item.size()) {
        std::uint64_t word;
        std::memcpy(&word, item.data() + offset, 8);
        if ((word & kHighBits) == 0) {
            // Eight ASCII bytes: upper-casing takes 0x20 off each of a to z. A byte plus 0x1F
            // reaches the high bit from 'a' on, plus 0x05 from past 'z' on, without a carry.
            const std::uint64_t fromA = word + (0x80 - 'a') * kOnes;
            const std::uint64_t pastZ = word + (0x80 - 'z' - 1) * kOnes;
            word -= (fromA & ~pastZ & kHighBits) >> 2;
            return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
        }
    }
    std::uint64_t word = 0;
    for (std::size_t i = offset; i < offset + 8; ++i)
        word = word << 8 | (i < item.size() ? fold[static_cast<std::uint8_t>(item[i])] : 0u);
    return word;
}

// listOrder from byte `from` on (a multiple of eight: the bytes before it are known equal).
int listOrderFrom(std::string_view a, std::string_view b, std::size_t from) {
    for (std::size_t offset = from; offset < std::max(a.size(), b.size()); offset += 8) {
        const std::uint64_t x = foldedWord(a, offset), y = foldedWord(b, offset);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr int kKeyBytes = 16;

// Byte `digit` of the item's first sixteen, folded.
unsigned keyByte(const RunItem& item, int digit) {
    const std::uint64_t word = digit < 8 ? item.first : item.second;
    return static_cast<unsigned>(word >> (56 - 8 * (digit % 8))) & 0xFF;
}

class RunSorter {
  public:
    explicit RunSorter(std::string_view text) : text_(text) {}

    bool before(const RunItem& a, const RunItem& b) const {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        const int order = listOrderFrom(textOf(a), textOf(b), kKeyBytes);
        return order != 0 ? order < 0 : a.span.offset > b.span.offset;
    }

    // Items of equal first `digit` bytes, sorted by their next byte into 256 buckets, each
    // bucket in turn; a few items, or items equal in all sixteen bytes, by comparison. The
    // bytes are spread in one pass each, so that a long run costs a few passes over its items
    // instead of the n log n mispredicted comparisons of a comparison sort. Each pass spreads
    // from one buffer to the other; the sorted items end in `into`, which may be `items`.
    void sort(std::span<RunItem> items, std::span<RunItem> other, std::span<RunItem> into,
              int digit) const {
        constexpr std::size_t kFew = 128;
        for (; items.size() > kFew && digit < kKeyBytes; ++digit) {
            std::array<std::size_t, 256> counts{};
            for (const RunItem& item : items)
                ++counts[keyByte(item, digit)];
            if (counts[keyByte(items.front(), digit)] == items.size())
                continue; // all share this byte
            std::array<std::size_t, 256> next{};
            for (std::size_t byte = 1; byte < 256; ++byte)
                next[byte] = next[byte - 1] + counts[byte - 1];
            for (const RunItem& item : items)
                other[next[keyByte(item, digit)]++] = item;
            std::size_t start = 0;
            for (const std::size_t count : counts) {
                if (count > 0)
                    sort(other.subspan(start, count), items.subspan(start, count),
                         into.subspan(start, count), digit + 1);
                start += count;
            }
            return;
        }
        std::sort(items.begin(), items.end(),
                  [this](const RunItem& a, const RunItem& b) { return before(a, b); });
        if (items.data() != into.data())
            std::copy(items.begin(), items.end(), into.begin());
    }

  private:
    std::string_view textOf(const RunItem& item) const {
        return text_.substr(item.span.offset, item.span.length);
    }

    std::string_view text_;
};

} // namespace

int listOrder(std::string_view a, std::string_view b) {
    return listOrderFrom(a, b, 0);
}

RunItem runItem(std::string_view item, TextSpan span) {
    return {foldedWord(item, 0), foldedWord(item, 8), span};
}

void sortRun(std::vector<RunItem>& run, std::string_view text) {
    const RunSorter sorter(text);
    // A run that comes in order (a file kept sorted) costs one look.
    if (std::is_sorted(run.begin(), run.end(), [&sorter](const RunItem& a, const RunItem& b) {
            return sorter.before(a, b);
        }))
        return;
    const auto spare = std::make_unique_for_overwrite<RunItem[]>(run.size());
    sorter.sort(run, std::span(spare.get(), run.size()), run, 0);
}

} // namespace ui
