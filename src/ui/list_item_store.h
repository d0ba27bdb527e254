#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The items of a list box, in the order the list shows them, without the control's state.
//
// A sorted list puts each item in ascending order with letter case ignored
// (text::compareIgnoringCase), before an equal item. Items added since the list was last read wait
// in a run that is sorted once and merged in when the list is next read, so that filling a list of
// n items costs n log n; the order is exactly that of adding them one by one. A long run added to
// an empty list may be sorted on another thread (settleAside, or showingFirst for the first rows of
// a screen), and every read of the list waits for it, so that nothing reads a half-ordered list.
//
// The text is kept compactly, for lists of a million lines: in blocks (no copy of the whole
// as it grows), each item with its runs of spaces squeezed into two bytes, as fixed-column
// lines are mostly padding. An item reads back exactly as it was added.
class ListItemStore {
  public:
    explicit ListItemStore(bool sorted);
    ~ListItemStore();
    ListItemStore(const ListItemStore&) = delete;
    ListItemStore& operator=(const ListItemStore&) = delete;

    bool sorted() const { return sorted_; }
    // Known without waiting for a sort under way.
    int count() const { return count_; }
    // Item i (0 <= i < count()), as it was added.
    std::string item(int i) const;
    // Item i's first `length` bytes (fewer when it is shorter), written into `into`, which
    // must hold `length`; the count written. A look through every item allocates nothing.
    std::size_t itemStart(int i, char* into, std::size_t length) const;

    // The first item from item `from` on, wrapping round to the items before it, whose first
    // `length` bytes (see itemStart), less the spaces they end in, `matches`; none when no
    // item's do. A text no item holds costs one pass over the text in the order it lies, not
    // one jump per item, and the bytes are read where they lie as far as they can be.
    std::optional<int> findFrom(int from, std::size_t length,
                                const std::function<bool(std::string_view)>& matches) const;

    // Throws text::RunTimeError (Out of string space) for a text longer than a string of the
    // language (text::kMaxStringLength).
    void add(std::string_view text);
    // The same for an item that `write` appends to the (empty) string it is handed: a list
    // filled with lines built one by one has each built without a string of its own.
    template <class Write> void addWritten(Write&& write) {
        scratch_.clear();
        write(scratch_);
        add(scratch_);
    }
    // The items of `other` (of the same kind, with nothing settling aside in either) added
    // after this one's, in their order, without copying their text: a list filled from many
    // threads has each fill a store of its own. `other` is left empty, with storage this one
    // kept for reuse to fill next.
    void takeItemsOf(ListItemStore& other);
    // Removes every item; the storage stays for the items added next.
    void clear();
    void remove(int i);

    // An index into the items (the control's selection), or -1, that every merge moves on
    // with its item; none unless set.
    void follow(int* index) { followed_ = index; }
    // Merges the run of added items into their places.
    void settle() const;
    // Sorts a run added to an empty list on another thread, so that a long run is sorted
    // while this thread does something else (waits for a file to reach the disk, draws the
    // first frame); any other run is merged at once. Of a long run, the first `rows` items
    // are found first (a pass, not a sort), so that they may be read meanwhile.
    void settleAside(int rows = 0);
    // Makes items 0 to `rows` - 1 readable now without waiting: a long run added to an empty
    // list has its first `rows` items found (a pass, not a sort) and the whole sorted aside;
    // any other list settles first.
    void showingFirst(int rows) const;
    // Finds, in a pass over the run added since the store was last read, its first `rows`
    // items: a store filled on another thread does so there, so that a list that takes the
    // items of such stores (takeItemsOf) finds its own first rows among theirs, not in a pass
    // over all of its run.
    void findFirstOfRun(int rows);

  private:
    using Offset = std::uint32_t; // where an item's encoded bytes lie in the blocks
    using Blocks = std::vector<std::unique_ptr<std::uint8_t[]>>;
    static constexpr int kAllRows = std::numeric_limits<int>::max();

    std::string decode(Offset offset) const;
    // Where item i lies: among the first rows found while the run is sorted aside, else in
    // the list settled.
    Offset offsetOf(int i) const;
    // Whether the run is long enough, and longer than `rows`, for its first `rows` to be found
    // before it is sorted aside.
    bool hasFirstRowsToFind(int rows) const;
    // Merges the run into the items, after a sort of the run.
    void mergeRun() const;
    void awaitAside() const;
    // Sorts the run, which goes into an empty list, on another thread, its first `rows` found
    // first.
    void startAside(int rows) const;
    void compact();
    // For a run emptied (merged, or cleared): nothing to know of its first items.
    void forgetRunFirst() const;
    // Takes `offset` among the run's first items while they are known, and forgets them when
    // there are too many to help.
    void keepAmongRunFirst(Offset offset);
    // Copies an item's encoded bytes, `head` then `body`, to the end of the blocks; where
    // they went.
    Offset place(std::span<const std::uint8_t> head, std::span<const std::uint8_t> body);

    bool sorted_;
    Blocks blocks_; // of kBlockBytes each
    // The bytes of each that hold items: none in those after the one written last, which clear()
    // and compact() leave empty.
    std::vector<std::size_t> blockUsed_;
    std::size_t usedBytes_ = 0, removedBytes_ = 0; // of the blocks
    int count_ = 0;
    // The items in list order, and the run added since (in the order added; sorted lists
    // only). Reading a list settles it, and lists are read in const functions (drawing).
    mutable std::vector<Offset> items_;
    mutable std::vector<Offset> run_;
    // While a run is sorted aside: its first items, found before, which may be read meanwhile.
    mutable std::vector<Offset> first_;
    // Items of the run among which its first `runFirstRows_` lie: those the stores taken
    // found first of theirs, and those added here. None are known when runFirstRows_ is 0.
    mutable std::vector<Offset> runFirst_;
    mutable int runFirstRows_ = kAllRows;
    mutable std::future<void> aside_;
    int* followed_ = nullptr;
    std::string scratch_;
    std::vector<char> encoded_; // an item's body as it is made
};

} // namespace ui
