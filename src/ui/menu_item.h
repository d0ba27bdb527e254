#pragma once

#include "ui/control.h"

#include <vector>

namespace ui {

// A command of a form's menu bar, a title, or a sub-menu: the state the screens' code sets
// (caption, enabled, visible, checked) and reads back. It is reached like any control,
// by name and index, and raises Click through the form when chosen. It is never drawn in the
// client area: the form's menu (FormMenu) shows it.
class MenuItem : public Control {
  public:
    MenuItem(FormWindow& form, const MenuItemLayout& layout, MenuItem* parent);

    bool checked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    bool separator() const { return text() == "-"; }
    const std::vector<MenuItem*>& items() const { return items_; }
    void add(MenuItem& child) { items_.push_back(&child); }

    // Chosen by the user: raises Click with the item's index, when the item and every menu
    // above it are enabled and visible.
    void choose();

  private:
    MenuItem* parent_;
    std::vector<MenuItem*> items_;
    bool checked_;
};

} // namespace ui
