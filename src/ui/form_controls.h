#pragma once

#include "ui/control.h"
#include "ui/layout.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ui {

class FormWindow;
class MenuItem;

// The controls and menu items of one form instance, made from its layout and owned here.
class FormControls {
  public:
    // Makes every control through the toolkit's factory for its kind, then the menu bar's
    // items. A control of no kind, or whose container does not come before it, is an error
    // of the layout.
    FormControls(FormWindow& form, const FormLayout& layout);
    ~FormControls();
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    // By name and element, letter case ignored; menu items included.
    Control* find(std::string_view name, int index) const;
    // Whether any element has the name.
    bool has(std::string_view name) const;
    // Every control, nested ones included, in tab order (no menu items).
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }
    // The top-level controls of the client area, in tab (and drawing) order.
    const std::vector<Control*>& clientControls() const { return clientControls_; }
    const std::vector<MenuItem*>& menuTitles() const { return menuTitles_; }
    // The topmost visible control at a cell of the screen, nested ones first.
    Control* at(Point screenCell) const;

  private:
    void addMenuItems(FormWindow& form, const std::vector<MenuItemLayout>& items, MenuItem* parent);

    std::vector<std::unique_ptr<Control>> owned_; // controls and menu items
    std::vector<Control*> clientControls_;
    std::vector<Control*> tabOrder_;
    std::vector<MenuItem*> menuTitles_;
};

} // namespace ui
