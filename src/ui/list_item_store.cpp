#include "ui/list_item_store.h"

#include "text/limits.h"
#include "text/run_time_error.h"
#include "ui/squeezed_text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <span>
#include <system_error>

namespace ui {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxBlocks =
    (std::size_t{std::numeric_limits<std::uint32_t>::max()} + 1) / kBlockBytes;
// A run shorter than this is sorted at once: a thread costs more than it saves.
constexpr std::size_t kLongRun = 50'000;
// More of a run's items than this taken to hold its first ones help no pass over it.
constexpr std::size_t kMostRunFirst = 1 << 15;

// The encoded bytes at an offset of the blocks.
const std::uint8_t* encodedIn(const std::vector<std::unique_ptr<std::uint8_t[]>>& blocks,
                              std::uint32_t offset) {
    return blocks[offset / kBlockBytes].get() + offset % kBlockBytes;
}

// The order of a run: text::compareIgnoringCase, and of equal items the one added later (further
// on) first, as adding them one by one, each before the first item not below it, puts them.
class RunOrder {
  public:
    explicit RunOrder(const std::vector<std::unique_ptr<std::uint8_t[]>>& blocks)
        : blocks_(blocks) {}

    int compare(std::uint32_t a, std::uint32_t b, std::size_t from = 0) const {
        return compareBodies(readEncoded(encodedIn(blocks_, a)), readEncoded(encodedIn(blocks_, b)),
                             from);
    }
    bool before(std::uint32_t a, std::uint32_t b, std::size_t from) const {
        const int order = compare(a, b, from);
        return order != 0 ? order < 0 : a > b;
    }
    bool operator()(std::uint32_t a, std::uint32_t b) const { return before(a, b, 0); }

    // Items that agree in their first `depth` bytes, spread by the next byte into buckets, each
    // bucket in turn, so that a long run costs a few passes over its items rather than n log n
    // comparisons; a few items by comparison. `spare` is as long as `items`.
    // A long run's buckets of the first byte that tells its items apart are sorted on threads
    // of their own (`parallel`): they share nothing.
    void sort(std::span<std::uint32_t> items, std::span<std::uint32_t> spare, std::size_t depth,
              bool parallel = false) const {
        constexpr std::size_t kFew = 32;
        constexpr std::size_t kOwnThread = 1 << 14, kThreads = 4;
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
            std::vector<std::future<void>> aside;
            std::size_t start = 0;
            for (std::size_t k = 0; k < 257; ++k) {
                const std::size_t n = counts[k];
                const auto bucket = items.subspan(start, n), room = spare.subspan(start, n);
                if (n > 1 && k == 0)
                    std::sort(bucket.begin(), bucket.end(), std::greater<>());
                else if (parallel && n >= kOwnThread) {
                    if (aside.size() >= kThreads) { // a few at a time, on a shared machine
                        if (aside.front().valid())
                            aside.front().get();
                        aside.erase(aside.begin());
                    }
                    aside.push_back(sortAside(bucket, room, depth + 1));
                } else if (n > 1)
                    sort(bucket, room, depth + 1);
                start += n;
            }
            for (std::future<void>& bucket : aside)
                if (bucket.valid())
                    bucket.get();
            return;
        }
        std::sort(items.begin(), items.end(),
                  [this, depth](std::uint32_t a, std::uint32_t b) { return before(a, b, depth); });
    }

  private:
    std::future<void> sortAside(std::span<std::uint32_t> items, std::span<std::uint32_t> spare,
                                std::size_t depth) const {
        try {
            return std::async(std::launch::async,
                              [this, items, spare, depth] { sort(items, spare, depth); });
        } catch (const std::system_error&) {
            sort(items, spare, depth); // no thread to spare: here
            return {};
        }
    }

    // Byte `depth` of the item, upper-cased; -1 past its end.
    int byteAt(std::uint32_t item, std::size_t depth) const {
        return foldedByteAt(readEncoded(encodedIn(blocks_, item)), depth);
    }

    const std::vector<std::unique_ptr<std::uint8_t[]>>& blocks_;
};

void sortRun(std::vector<std::uint32_t>& run, const RunOrder& order) {
    if (std::is_sorted(run.begin(), run.end(), order))
        return; // a run that comes in order (a file kept sorted) costs one look
    std::vector<std::uint32_t> spare(run.size());
    order.sort(run, spare, 0, true);
}

} // namespace

ListItemStore::ListItemStore(bool sorted) : sorted_(sorted) {}

ListItemStore::~ListItemStore() {
    awaitAside();
}

std::string ListItemStore::decode(Offset offset) const {
    return textOf(readEncoded(encodedIn(blocks_, offset)));
}

ListItemStore::Offset ListItemStore::offsetOf(int i) const {
    const auto at = static_cast<std::size_t>(i);
    if (aside_.valid() && at < first_.size())
        return first_[at]; // found before the sort aside, and read meanwhile
    settle();
    return items_[at];
}

std::string ListItemStore::item(int i) const {
    return decode(offsetOf(i));
}

std::size_t ListItemStore::itemStart(int i, char* into, std::size_t length) const {
    return readStart(readEncoded(encodedIn(blocks_, offsetOf(i))), into, length);
}

ListItemStore::Offset ListItemStore::place(std::span<const std::uint8_t> head,
                                           std::span<const std::uint8_t> body) {
    const std::size_t length = head.size() + body.size();
    if (usedBytes_ % kBlockBytes + length > kBlockBytes)
        usedBytes_ = (usedBytes_ / kBlockBytes + 1) * kBlockBytes; // on in a new block
    const std::size_t block = usedBytes_ / kBlockBytes;
    if (block >= kMaxBlocks)
        throw text::RunTimeError(text::ErrorCode::OutOfMemory);
    if (block == blocks_.size()) {
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes));
        blockUsed_.push_back(0);
    }
    std::uint8_t* at = blocks_[block].get() + usedBytes_ % kBlockBytes;
    std::copy(head.begin(), head.end(), at);
    std::copy(body.begin(), body.end(), at + head.size());
    const auto offset = static_cast<Offset>(usedBytes_);
    usedBytes_ += length;
    blockUsed_[block] = usedBytes_ % kBlockBytes == 0 ? kBlockBytes : usedBytes_ % kBlockBytes;
    return offset;
}

void ListItemStore::add(std::string_view text) {
    // An item is a string of the language, so that its head and body fit a block.
    static_assert(5 + 2 * text::kMaxStringLength <= kBlockBytes);
    if (text.size() > text::kMaxStringLength)
        throw text::RunTimeError(text::ErrorCode::OutOfStringSpace);
    awaitAside();
    if (encoded_.size() < 2 * text.size())
        encoded_.resize(2 * text.size());
    const auto [length, literal] = encodeInto(text, encoded_.data());
    // The head (see readEncoded).
    std::array<std::uint8_t, 5> head{};
    std::size_t headBytes = 0;
    for (std::size_t n = length;; n >>= 7) {
        head[headBytes++] = static_cast<std::uint8_t>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
        if (n < 0x80)
            break;
    }
    head[headBytes++] = static_cast<std::uint8_t>(literal);
    const Offset offset =
        place(std::span(head.data(), headBytes),
              std::span(reinterpret_cast<const std::uint8_t*>(encoded_.data()), length));
    if (sorted_) {
        run_.push_back(offset);
        keepAmongRunFirst(offset);
    } else {
        items_.push_back(offset);
    }
    ++count_;
}

void ListItemStore::keepAmongRunFirst(Offset offset) {
    if (runFirstRows_ == 0)
        return;
    if (runFirst_.size() >= kMostRunFirst) {
        runFirst_.clear();
        runFirstRows_ = 0;
        return;
    }
    runFirst_.push_back(offset);
}

void ListItemStore::forgetRunFirst() const {
    runFirst_.clear();
    runFirstRows_ = kAllRows;
}

void ListItemStore::findFirstOfRun(int rows) {
    awaitAside();
    if (rows <= 0 || static_cast<std::size_t>(rows) >= run_.size())
        return; // the run is its own first rows
    runFirst_.resize(static_cast<std::size_t>(rows));
    std::partial_sort_copy(run_.begin(), run_.end(), runFirst_.begin(), runFirst_.end(),
                           RunOrder(blocks_));
    runFirstRows_ = rows;
}

std::optional<int>
ListItemStore::findFrom(int from, std::size_t length,
                        const std::function<bool(std::string_view)>& matches) const {
    settle();
    if (count_ == 0)
        return std::nullopt;
    from = std::clamp(from, 0, count_ - 1);
    std::string start(length, '\0');
    const auto matchesItem = [&](const Encoded& item) {
        return matches(trimmedStart(item, start.data(), length));
    };
    const auto matchesAt = [&](Offset offset) {
        return matchesItem(readEncoded(encodedIn(blocks_, offset)));
    };
    // A text many items hold is found near `from`.
    constexpr int kNear = 4096;
    for (int k = 0; k < std::min(kNear, count_); ++k)
        if (matchesAt(items_[static_cast<std::size_t>((from + k) % count_)]))
            return (from + k) % count_;
    // Every item as it lies (removed ones too, which no place names), then the places of those
    // that match.
    std::vector<Offset> found;
    for (std::size_t block = 0; block < blocks_.size(); ++block)
        for (std::size_t at = 0; at < blockUsed_[block];) {
            const Encoded item = readEncoded(blocks_[block].get() + at);
            if (matchesItem(item))
                found.push_back(static_cast<Offset>(block * kBlockBytes + at));
            at += item.total;
        }
    if (found.empty() || count_ <= kNear)
        return std::nullopt;
    // The items after the near ones, in list order, round past the end: at most two stretches.
    const auto firstFound = [&](int begin, int end) -> std::optional<int> {
        const auto stretchEnd = items_.begin() + end;
        const auto at = std::find_if(items_.begin() + begin, stretchEnd, [&](Offset offset) {
            return std::binary_search(found.begin(), found.end(), offset);
        });
        if (at == stretchEnd)
            return std::nullopt;
        return static_cast<int>(at - items_.begin());
    };
    const int past = from + kNear;
    if (past >= count_)
        return firstFound(past - count_, from);
    if (const auto at = firstFound(past, count_))
        return at;
    return firstFound(0, from);
}

void ListItemStore::takeItemsOf(ListItemStore& other) {
    awaitAside();
    other.awaitAside();
    if (other.count_ == 0)
        return;
    // Its blocks in use go after the last one in use here, in exchange for as many of the
    // blocks kept here for reuse, which `other` fills next: a list filled again and again from
    // other stores writes into memory it has written before.
    const std::size_t base = (usedBytes_ + kBlockBytes - 1) / kBlockBytes;
    const std::size_t given = (other.usedBytes_ + kBlockBytes - 1) / kBlockBytes;
    if (base + given > kMaxBlocks)
        throw text::RunTimeError(text::ErrorCode::OutOfMemory);
    if (blocks_.size() < base + given)
        blocks_.resize(base + given);
    blockUsed_.resize(blocks_.size());
    for (std::size_t b = 0; b < given; ++b) {
        blocks_[base + b].swap(other.blocks_[b]);
        blockUsed_[base + b] = other.blockUsed_[b];
    }
    std::erase(other.blocks_, nullptr);
    other.blockUsed_.resize(other.blocks_.size());
    const auto shift = static_cast<Offset>(base * kBlockBytes);
    // The first rows of the two runs together lie among the first rows of each.
    runFirstRows_ = std::min(runFirstRows_, other.runFirstRows_);
    if (runFirstRows_ == 0)
        runFirst_.clear();
    for (const Offset offset : other.runFirst_)
        keepAmongRunFirst(offset + shift);
    // Of a sorted list, the items `other` merged already join the run too, to be merged in
    // their places here, and any of them may be among its first rows.
    for (const Offset offset : other.items_) {
        if (sorted_) {
            run_.push_back(offset + shift);
            keepAmongRunFirst(offset + shift);
        } else {
            items_.push_back(offset + shift);
        }
    }
    for (const Offset offset : other.run_)
        run_.push_back(offset + shift);
    usedBytes_ = base * kBlockBytes + other.usedBytes_;
    removedBytes_ += other.removedBytes_;
    count_ += other.count_;
    other.clear();
}

void ListItemStore::clear() {
    awaitAside();
    items_.clear();
    run_.clear();
    forgetRunFirst();
    first_.clear();
    usedBytes_ = removedBytes_ = 0;
    std::fill(blockUsed_.begin(), blockUsed_.end(), 0);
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
    blockUsed_.clear();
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
    forgetRunFirst();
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

void ListItemStore::settleAside(int rows) {
    awaitAside();
    if (run_.empty())
        return;
    if (!items_.empty()) {
        settle();
        return;
    }
    startAside(rows);
}

bool ListItemStore::hasFirstRowsToFind(int rows) const {
    return rows > 0 && run_.size() >= kLongRun && static_cast<std::size_t>(rows) < run_.size();
}

void ListItemStore::startAside(int rows) const {
    if (hasFirstRowsToFind(rows)) {
        // One pass keeps the first rows; the order is total, so they are the sorted run's first.
        // Only the items that may be among them are looked at, when those are known.
        const std::vector<Offset>& among = runFirstRows_ >= rows ? runFirst_ : run_;
        first_.resize(static_cast<std::size_t>(rows));
        std::partial_sort_copy(among.begin(), among.end(), first_.begin(), first_.end(),
                               RunOrder(blocks_));
    }
    try {
        aside_ = std::async(std::launch::async, [this] { mergeRun(); });
    } catch (const std::system_error&) {
        first_.clear(); // no thread to spare: the list settles when it is next read
    }
}

void ListItemStore::showingFirst(int rows) const {
    if (aside_.valid() && static_cast<std::size_t>(rows) <= first_.size())
        return;
    awaitAside();
    if (!items_.empty() || !hasFirstRowsToFind(rows)) {
        settle();
        return;
    }
    startAside(rows);
    if (!aside_.valid())
        settle();
}

} // namespace ui
