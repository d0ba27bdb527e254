#include "ui/menu_item.h"

#include "ui/form_window.h"

namespace ui {

namespace {

ControlLayout asControl(const MenuItemLayout& item) {
    ControlLayout layout;
    layout.name = item.name;
    layout.index = item.index;
    layout.caption = item.caption;
    layout.visible = item.visible;
    layout.enabled = item.enabled;
    return layout;
}

} // namespace

MenuItem::MenuItem(FormWindow& form, const MenuItemLayout& layout, MenuItem* parent)
    : Control(form, asControl(layout)), parent_(parent), checked_(layout.checked) {}

void MenuItem::choose() {
    for (const MenuItem* item = this; item; item = item->parent_)
        if (!item->enabled() || !item->visible())
            return;
    raise(ControlEvent::Click);
}

} // namespace ui
