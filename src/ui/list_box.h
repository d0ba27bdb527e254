#pragma once

#include "ui/control.h"
#include "ui/control_kind.h"
#include "ui/list_item_store.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace ui {

// A list of text items in a single-line box, one item a row, the selected one highlighted:
// the control (selection, scrolling, drawing, keys and mouse) over its items (ListItemStore,
// which keeps them in order). The arrows, PgUp, PgDn, Home and End move the selection and
// scroll it into view; the wheel scrolls without moving it. When the items do not fit, a
// scroll bar takes the right border. A press selects the item under it and raises Click; a
// double press raises DblClick as well. The first frame of a long list is drawn while the rest
// of it is still sorted aside; everything else waits for the sort.
class ListBox : public Control {
  public:
    static const ControlKind kind;

    ListBox(FormWindow& form, const ControlLayout& layout);

    int itemCount() const { return items_.count(); }
    // The text of item i; "" when i is out of range.
    std::string item(int i) const;
    // Item i's first `length` bytes into `into` (see ListItemStore::itemStart); nothing
    // when i is out of range.
    std::size_t itemStart(int i, char* into, std::size_t length) const;
    // The first item from `from` on, wrapping round, whose start, less the spaces it ends in,
    // `matches` (see ListItemStore::findFrom).
    std::optional<int> findItem(int from, std::size_t length,
                                const std::function<bool(std::string_view)>& matches) const {
        return items_.findFrom(from, length, matches);
    }
    void addItem(std::string_view item) { items_.add(item); }
    // The same for an item that `write` appends to the string it is handed.
    template <class Write> void addWrittenItem(Write&& write) {
        items_.addWritten(std::forward<Write>(write));
    }
    // The items of a store filled elsewhere (ListItemStore::takeItemsOf), made like this
    // list's own (sorted()).
    void addItems(ListItemStore& items) { items_.takeItemsOf(items); }
    bool sorted() const { return items_.sorted(); }
    // Removes every item; the storage stays for the items added next.
    void clear();
    // Of a list that was empty, sorts the items added since on another thread, so that a long
    // run is sorted while this thread waits for something else (a file reaching the disk);
    // the rows shown may be drawn meanwhile, and any other use of the list waits for it first.
    // Any other list merges them in at once.
    void settleAside() { items_.settleAside(shownRows()); }
    // The items from the first to the last one shown: what a long list must have found first
    // to be drawn (see ListItemStore::findFirstOfRun).
    int shownRows() const { return top_ + visibleRows(); }
    // Raises "Invalid property array index" unless 0 <= i < itemCount().
    void removeItem(int i);
    int selectedIndex() const;
    // -1 selects none; any other index outside the items raises "Invalid property array
    // index".
    void setSelectedIndex(int i);
    int topIndex() const { return top_; }

    bool takesFocus() const override { return true; }
    void draw(Canvas& container) const override;
    void keyDown(const KeyEvent& key) override;
    void press(const ControlPress& press) override;
    // The scroll bar is a place of its own: a press on its arrow and a quick one on the line
    // beside it are no double click.
    int pressPlace(Point at) const override;
    void wheel(int rows) override;

  private:
    // The items merged into their order; the selection stays on its item.
    void settle() const { items_.settle(); }
    int visibleRows() const;
    bool hasScrollBar() const;
    void select(int i); // clamped, scrolled into view
    void scrollTo(int top);
    void drawScrollBar(Canvas& box) const;
    int thumbRow() const; // relative to the box; 0 while there is no track

    int selected_ = -1; // moved on by the merges of the items
    int top_ = 0;
    // Last, so that a sort under way is waited for before the control goes.
    ListItemStore items_;
};

} // namespace ui
