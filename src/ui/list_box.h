#pragma once

#include "ui/control.h"
#include "ui/control_kind.h"
#include "ui/list_order.h"

#include <cstddef>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A list of text items in a single-line box, one item a row, the selected one highlighted.
// A sorted list inserts each item in ascending order with letter case ignored, before an
// equal item. The items added since the list was last read wait in a run that is sorted once
// and merged in when the list is next read or drawn (or at once, aside), so that filling a list of
// n items costs n log n, not n squared; the order is exactly that of inserting them one by one. The
// arrows, PgUp, PgDn, Home and End move the selection and scroll it into view; the wheel scrolls
// without moving it. When the items do not fit, a scroll bar takes the right border. A press
// selects the item under it and raises Click; a double press raises DblClick as well.
class ListBox : public Control {
  public:
    static const ControlKind kind;

    ListBox(FormWindow& form, const ControlLayout& layout);

    int itemCount() const {
        awaitSettling();
        return static_cast<int>(items_.size() + added_.size());
    }
    // The text of item i; "" when i is out of range. Read without a copy, so that a look
    // through every item costs no allocation; valid until the list next changes.
    std::string_view item(int i) const;
    void addItem(std::string_view item);
    // The same for an item that `write` appends to the string it is handed, which holds the
    // list's text and is to be added to only: a list filled with lines built one by one has
    // each built where it is kept.
    template <class Write> void addWrittenItem(Write&& write) {
        awaitSettling();
        const std::size_t start = text_.size();
        write(text_);
        addSpan({start, text_.size() - start});
    }
    // Removes every item; the storage stays for the items added next.
    void clear();
    // Sorts the items added since the list was last read on another thread, so that a long
    // run is sorted while this thread waits for something else (a file reaching the disk).
    // Any use of the list waits for it first.
    void settleAside();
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
    // What every read of the list does first: waits for a merge under way aside, then merges.
    void settle() const;
    // Merges the run of added items into the sorted items; the selection follows its item.
    void merge() const;
    void awaitSettling() const;
    int visibleRows() const;
    bool hasScrollBar() const;
    void select(int i); // clamped, scrolled into view
    void scrollTo(int top);
    void drawScrollBar(Canvas& box) const;
    int thumbRow() const; // relative to the box; 0 while there is no track

    std::string_view textOf(TextSpan span) const;
    void addSpan(TextSpan span);
    void compact();

    // The items' text lies in one buffer, in the order added, so that filling, emptying and
    // sorting a list of 100,000 items allocates and frees a few blocks, not 100,000 strings,
    // and its text is read and written in sequence. Reading a list settles it, and a list is
    // read in const functions (drawing), so the run of added items and the indexes it shifts
    // are mutable.
    std::string text_;
    std::size_t removedBytes_ = 0; // of text_, what removed items left
    mutable std::vector<TextSpan> items_;
    mutable std::vector<RunItem> added_; // in the order added; a sorted list's only
    bool sorted_;
    mutable int selected_ = -1;
    int top_ = 0;
    // The merge under way on another thread; last, so that it is waited for before the items
    // it works on go.
    mutable std::future<void> settling_;
};

} // namespace ui
