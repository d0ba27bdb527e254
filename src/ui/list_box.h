#pragma once

#include "ui/control.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A list of text items in a single-line box, one item a row, the selected one highlighted.
// A sorted list inserts each item in ascending order with letter case ignored, before an
// equal item. The arrows, PgUp, PgDn, Home and End move the selection and scroll it into
// view; the wheel scrolls without moving it. When the items do not fit, a scroll bar takes
// the right border. A press selects the item under it and raises Click; a double press
// raises DblClick as well.
class ListBox : public Control {
  public:
    ListBox(Form& form, const ControlLayout& layout);

    int itemCount() const { return static_cast<int>(items_.size()); }
    // The text of item i; "" when i is out of range.
    std::string item(int i) const;
    void addItem(std::string_view item);
    // Raises "Invalid property array index" unless 0 <= i < itemCount().
    void removeItem(int i);
    int selectedIndex() const { return selected_; }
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
    int visibleRows() const;
    bool hasScrollBar() const;
    void select(int i); // clamped, scrolled into view
    void scrollTo(int top);
    void drawScrollBar(Canvas& box) const;
    int thumbRow() const; // relative to the box; 0 while there is no track

    std::vector<std::string> items_;
    bool sorted_;
    int selected_ = -1;
    int top_ = 0;
};

} // namespace ui
