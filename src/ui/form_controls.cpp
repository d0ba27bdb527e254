#include "ui/form_controls.h"

#include "text/cp850.h"
#include "ui/form_host.h"
#include "ui/form_window.h"
#include "ui/menu_item.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return text::compareIgnoringCase(a, b) == 0;
}

Control* hit(const std::vector<Control*>& controls, Point cell) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control* c = *it;
        if (!c->visible() || !c->screenRect().contains(cell))
            continue;
        if (Control* inner = hit(c->children(), cell))
            return inner;
        return c;
    }
    return nullptr;
}

} // namespace

FormControls::FormControls(FormWindow& form, const FormLayout& layout) {
    for (const ControlLayout& item : layout.controls) {
        if (!item.kind)
            throw std::invalid_argument("form " + layout.name + ": " + item.name +
                                        " names no kind of control");
        std::unique_ptr<Control> control = form.host().makeControl(form, item);
        if (item.container.empty()) {
            clientControls_.push_back(control.get());
        } else {
            Control* container = find(item.container, 0);
            if (!container)
                throw std::invalid_argument("form " + layout.name + ": the container " +
                                            item.container + " of " + item.name +
                                            " must come before it");
            container->adopt(*control);
        }
        tabOrder_.push_back(control.get());
        owned_.push_back(std::move(control));
    }
    addMenuItems(form, layout.menuBar, nullptr);
}

FormControls::~FormControls() = default;

void FormControls::addMenuItems(FormWindow& form, const std::vector<MenuItemLayout>& items,
                                MenuItem* parent) {
    for (const MenuItemLayout& item : items) {
        auto made = std::make_unique<MenuItem>(form, item, parent);
        MenuItem& ref = *made;
        owned_.push_back(std::move(made));
        if (parent)
            parent->add(ref);
        else
            menuTitles_.push_back(&ref);
        addMenuItems(form, item.items, &ref);
    }
}

Control* FormControls::find(std::string_view name, int index) const {
    for (const auto& c : owned_)
        if (c->index() == index && sameName(c->name(), name))
            return c.get();
    return nullptr;
}

bool FormControls::has(std::string_view name) const {
    return std::any_of(owned_.begin(), owned_.end(),
                       [&](const auto& c) { return sameName(c->name(), name); });
}

Control* FormControls::at(Point screenCell) const {
    return hit(clientControls_, screenCell);
}

} // namespace ui
