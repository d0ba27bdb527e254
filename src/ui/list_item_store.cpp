#include "ui/list_item_store.h"

#include "text/cp850.h"
#include "text/run_time_error.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <system_error>

namespace ui {
namespace {

// In an item's encoded body, kRun and a count n stand for n spaces (1 to 255), kRun and 0 for
// the byte kRun itself; every other byte stands for itself. Runs shorter than kShortestRun
// stay as they are.
constexpr std::uint8_t kRun = 0xFF;
constexpr std::size_t kShortestRun = 3;
constexpr std::size_t kLongestRun = 255;

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxBlocks =
    (std::size_t{std::numeric_limits<std::uint32_t>::max()} + 1) / kBlockBytes;
// A run shorter than this is sorted at once: a thread costs more than it saves.
constexpr std::size_t kLongRun = 50'000;

const std::array<std::uint8_t, 256> kFold = [] {
    std::array<std::uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[static_cast<std::size_t>(b)] = text::upperCase(static_cast<std::uint8_t>(b));
    return table;
}();

// The bytes an encoded body stands for, one at a time.
class Decoder {
  public:
    Decoder(const std::uint8_t* body, std::size_t length) : p_(body), end_(body + length) {}

    // The next byte, or -1 at the end.
    int next() {
        if (spaces_ > 0) {
            --spaces_;
            return ' ';
        }
        if (p_ == end_)
            return -1;
        const std::uint8_t b = *p_++;
        if (b != kRun)
            return b;
        const std::uint8_t n = *p_++;
        if (n == 0)
            return kRun;
        spaces_ = n - 1u;
        return ' ';
    }
    // Up to `length` bytes into `into`; the count written.
    std::size_t read(char* into, std::size_t length) {
        std::size_t done = 0;
        while (done < length) {
            if (spaces_ > 0) {
                const std::size_t n = std::min<std::size_t>(spaces_, length - done);
                std::memset(into + done, ' ', n);
                spaces_ -= static_cast<unsigned>(n);
                done += n;
                continue;
            }
            // The literal stretch up to the next kRun, copied in one go.
            const auto* stop = static_cast<const std::uint8_t*>(
                std::memchr(p_, kRun, static_cast<std::size_t>(end_ - p_)));
            const std::size_t literal =
                std::min(static_cast<std::size_t>((stop ? stop : end_) - p_), length - done);
            std::memcpy(into + done, p_, literal);
            p_ += literal;
            done += literal;
            if (done == length || p_ == end_)
                break;
            const int b = next();
            into[done++] = static_cast<char>(b);
        }
        return done;
    }

  private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    unsigned spaces_ = 0;
};

// The encoded bytes at `at`: a length (seven bits a byte, the lowest first), then the body.
struct Encoded {
    const std::uint8_t* body;
    std::size_t length;
    std::size_t total; // the length's bytes and the body
};
Encoded readEncoded(const std::uint8_t* at) {
    std::size_t length = 0;
    int shift = 0;
    const std::uint8_t* p = at;
    for (;; shift += 7) {
        const std::uint8_t b = *p++;
        length |= static_cast<std::size_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            break;
    }
    return {p, length, static_cast<std::size_t>(p - at) + length};
}

void encodeInto(std::string_view text, std::string& body) {
    body.clear();
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* q = p;
        while (q < end && *q != ' ' && static_cast<std::uint8_t>(*q) != kRun)
            ++q;
        body.append(p, q);
        if (q == end)
            break;
        if (static_cast<std::uint8_t>(*q) == kRun) {
            body += static_cast<char>(kRun);
            body += '\0';
            p = q + 1;
            continue;
        }
        const char* r = q;
        while (r < end && *r == ' ')
            ++r;
        std::size_t spaces = static_cast<std::size_t>(r - q);
        if (spaces < kShortestRun) {
            body.append(spaces, ' ');
        } else {
            for (; spaces > 0; spaces -= std::min(spaces, kLongestRun)) {
                body += static_cast<char>(kRun);
                body += static_cast<char>(std::min(spaces, kLongestRun));
            }
        }
        p = r;
    }
}

// listOrder of two encoded bodies: upper-cased through code page 850, byte by byte, then by
// length.
int compareBodies(const Encoded& a, const Encoded& b) {
    Decoder x(a.body, a.length), y(b.body, b.length);
    for (;;) {
        const int u = x.next(), v = y.next();
        if (u < 0 || v < 0)
            return u == v ? 0 : (u < 0 ? -1 : 1);
        const int fu = kFold[static_cast<std::size_t>(u)], fv = kFold[static_cast<std::size_t>(v)];
        if (fu != fv)
            return fu < fv ? -1 : 1;
    }
}

// The encoded bytes at an offset of the blocks.
const std::uint8_t* encodedIn(const std::vector<std::unique_ptr<std::uint8_t[]>>& blocks,
                              std::uint32_t offset) {
    return blocks[offset / kBlockBytes].get() + offset % kBlockBytes;
}

// The order of a run: listOrder, and of equal items the one added later (further on) first,
// as adding them one by one, each before the first item not below it, puts them.
class RunOrder {
  public:
    explicit RunOrder(const std::vector<std::unique_ptr<std::uint8_t[]>>& blocks)
        : blocks_(blocks) {}

    int compare(std::uint32_t a, std::uint32_t b) const {
        return compareBodies(readEncoded(encodedIn(blocks_, a)),
                             readEncoded(encodedIn(blocks_, b)));
    }
    bool operator()(std::uint32_t a, std::uint32_t b) const {
        const int order = compare(a, b);
        return order != 0 ? order < 0 : a > b;
    }

    // Items that agree in their first `depth` bytes, spread by the next byte into buckets, each
    // bucket in turn, so that a long run costs a few passes over its items rather than n log n
    // comparisons; a few items by comparison. `spare` is as long as `items`.
    void sort(std::span<std::uint32_t> items, std::span<std::uint32_t> spare,
              std::size_t depth) const {
        constexpr std::size_t kFew = 48;
        std::vector<std::int16_t> bytes;
        while (items.size() > kFew) {
            std::array<std::size_t, 257> counts{}; // bucket 0: the items that end before `depth`
            bytes.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) {
                bytes[i] = static_cast<std::int16_t>(byteAt(items[i], depth) + 1);
                ++counts[static_cast<std::size_t>(bytes[i])];
            }
            if (counts[static_cast<std::size_t>(bytes[0])] == items.size()) {
                if (bytes[0] == 0) { // all equal: the order of adding, the latest first
                    std::sort(items.begin(), items.end(), std::greater<>());
                    return;
                }
                ++depth;
                continue;
            }
            std::array<std::size_t, 257> next{};
            for (std::size_t k = 1; k < 257; ++k)
                next[k] = next[k - 1] + counts[k - 1];
            for (std::size_t i = 0; i < items.size(); ++i)
                spare[next[static_cast<std::size_t>(bytes[i])]++] = items[i];
            std::copy(spare.begin(), spare.end(), items.begin());
            std::size_t start = 0;
            for (std::size_t k = 0; k < 257; ++k) {
                const std::size_t n = counts[k];
                const auto bucket = items.subspan(start, n);
                if (n > 1 && k == 0)
                    std::sort(bucket.begin(), bucket.end(), std::greater<>());
                else if (n > 1)
                    sort(bucket, spare.subspan(start, n), depth + 1);
                start += n;
            }
            return;
        }
        std::sort(items.begin(), items.end(), *this);
    }

  private:
    // Byte `depth` of the item, upper-cased; -1 past its end.
    int byteAt(std::uint32_t item, std::size_t depth) const {
        const Encoded e = readEncoded(encodedIn(blocks_, item));
        Decoder d(e.body, e.length);
        int b = d.next();
        for (std::size_t i = 0; i < depth && b >= 0; ++i)
            b = d.next();
        return b < 0 ? -1 : kFold[static_cast<std::size_t>(b)];
    }

    const std::vector<std::unique_ptr<std::uint8_t[]>>& blocks_;
};

void sortRun(std::vector<std::uint32_t>& run, const RunOrder& order) {
    if (std::is_sorted(run.begin(), run.end(), order))
        return; // a run that comes in order (a file kept sorted) costs one look
    std::vector<std::uint32_t> spare(run.size());
    order.sort(run, spare, 0);
}

} // namespace

ListItemStore::ListItemStore(bool sorted) : sorted_(sorted) {}

ListItemStore::~ListItemStore() {
    awaitAside();
}

std::string ListItemStore::decode(Offset offset) const {
    const Encoded e = readEncoded(encodedIn(blocks_, offset));
    std::string text;
    Decoder d(e.body, e.length);
    for (int b; (b = d.next()) >= 0;)
        text += static_cast<char>(b);
    return text;
}

std::string ListItemStore::item(int i) const {
    const auto at = static_cast<std::size_t>(i);
    if (aside_.valid() && at < first_.size())
        return decode(first_[at]);
    settle();
    return decode(items_[at]);
}

std::size_t ListItemStore::itemStart(int i, char* into, std::size_t length) const {
    const auto at = static_cast<std::size_t>(i);
    const bool early = aside_.valid() && at < first_.size();
    if (!early)
        settle();
    const Encoded e = readEncoded(encodedIn(blocks_, early ? first_[at] : items_[at]));
    return Decoder(e.body, e.length).read(into, length);
}

ListItemStore::Offset ListItemStore::place(std::span<const std::uint8_t> head,
                                           std::span<const std::uint8_t> body) {
    const std::size_t length = head.size() + body.size();
    if (usedBytes_ % kBlockBytes + length > kBlockBytes)
        usedBytes_ = (usedBytes_ / kBlockBytes + 1) * kBlockBytes; // on in a new block
    const std::size_t block = usedBytes_ / kBlockBytes;
    if (block >= kMaxBlocks)
        throw text::RunTimeError(text::ErrorCode::OutOfMemory);
    if (block == blocks_.size())
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes));
    std::uint8_t* at = blocks_[block].get() + usedBytes_ % kBlockBytes;
    std::copy(head.begin(), head.end(), at);
    std::copy(body.begin(), body.end(), at + head.size());
    const auto offset = static_cast<Offset>(usedBytes_);
    usedBytes_ += length;
    return offset;
}

void ListItemStore::add(std::string_view text) {
    awaitAside();
    encodeInto(text, encoded_);
    // The body's length first, seven bits a byte, the lowest first.
    std::array<std::uint8_t, 4> head{};
    std::size_t headBytes = 0;
    for (std::size_t n = encoded_.size();; n >>= 7) {
        head[headBytes++] = static_cast<std::uint8_t>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
        if (n < 0x80)
            break;
    }
    const Offset offset =
        place(std::span(head.data(), headBytes),
              std::span(reinterpret_cast<const std::uint8_t*>(encoded_.data()), encoded_.size()));
    (sorted_ ? run_ : items_).push_back(offset);
    ++count_;
}

void ListItemStore::clear() {
    awaitAside();
    items_.clear();
    run_.clear();
    first_.clear();
    usedBytes_ = removedBytes_ = 0;
    count_ = 0;
}

void ListItemStore::remove(int i) {
    settle();
    removedBytes_ += readEncoded(encodedIn(blocks_, items_[static_cast<std::size_t>(i)])).total;
    items_.erase(items_.begin() + i);
    --count_;
    if (removedBytes_ > usedBytes_ / 2)
        compact();
}

// The items left, written afresh in list order: what removed items left is dropped once it is
// half of all, so that the text kept stays within twice the items'.
void ListItemStore::compact() {
    Blocks old;
    old.swap(blocks_);
    usedBytes_ = removedBytes_ = 0;
    for (Offset& offset : items_) {
        const std::uint8_t* at = encodedIn(old, offset);
        offset = place(std::span(at, readEncoded(at).total), {});
    }
}

void ListItemStore::awaitAside() const {
    if (aside_.valid()) {
        aside_.get();
        first_.clear();
    }
}

void ListItemStore::settle() const {
    awaitAside();
    if (!run_.empty())
        mergeRun();
}

// Each item of the sorted run goes before the first item not below it, found by halving; the
// items between two of the run move over as a block.
void ListItemStore::mergeRun() const {
    int* const follow = followed_;
    const RunOrder order(blocks_);
    sortRun(run_, order);
    if (items_.empty()) {
        items_.swap(run_);
        return;
    }
    std::vector<Offset> merged;
    merged.reserve(items_.size() + run_.size());
    const auto below = [&order](Offset existing, Offset added) {
        return order.compare(existing, added) < 0;
    };
    int shift = 0;
    auto from = items_.begin();
    for (const Offset added : run_) {
        const auto at = std::lower_bound(from, items_.end(), added, below);
        if (follow && *follow >= 0 && at - items_.begin() <= *follow)
            ++shift; // the followed item moves down past the one put before it
        merged.insert(merged.end(), from, at);
        merged.push_back(added);
        from = at;
    }
    merged.insert(merged.end(), from, items_.end());
    items_.swap(merged);
    run_.clear();
    if (follow && *follow >= 0)
        *follow += shift;
}

void ListItemStore::settleAside() {
    awaitAside();
    if (run_.empty())
        return;
    if (!items_.empty()) {
        settle();
        return;
    }
    try {
        aside_ = std::async(std::launch::async, [this] { mergeRun(); });
    } catch (const std::system_error&) {
        // No thread to spare: the list settles when it is next read.
    }
}

void ListItemStore::showingFirst(int rows) const {
    if (aside_.valid() && static_cast<std::size_t>(rows) <= first_.size())
        return;
    awaitAside();
    if (run_.size() < kLongRun || !items_.empty() || rows <= 0 ||
        static_cast<std::size_t>(rows) >= run_.size()) {
        settle();
        return;
    }
    // One pass keeps the first rows; the order is total, so they are the sorted run's first.
    const RunOrder order(blocks_);
    first_.resize(static_cast<std::size_t>(rows));
    std::partial_sort_copy(run_.begin(), run_.end(), first_.begin(), first_.end(), order);
    try {
        aside_ = std::async(std::launch::async, [this] { mergeRun(); });
    } catch (const std::system_error&) {
        first_.clear();
        settle();
    }
}

} // namespace ui
