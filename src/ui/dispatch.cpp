#include "ui/dispatch.h"

#include "ui/form.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

bool isFocusKey(const KeyEvent& key) {
    return key.code == key::Tab && !key.typed && (key.shift & ~shift::Shift) == 0;
}

Form* windowAt(const Toolkit& toolkit, Point cell) {
    const auto& windows = toolkit.windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->outerRect().contains(cell))
            return *it;
    return nullptr;
}

} // namespace

void dispatchKey(Form& form, const KeyEvent& key) {
    for (const auto& menu : form.menus())
        if (menu->key(key))
            return;
    if (isFocusKey(key)) {
        form.tabFocus((key.shift & shift::Shift) == 0);
        return;
    }
    if (Control* focused = form.focused(); focused && focused->canTakeFocus()) {
        form.deliverKey(*focused, key);
        return;
    }
    form.deliverFormKey(key);
}

void dispatchMouse(Toolkit& toolkit, const MouseEvent& event, bool doubleClick) {
    Form* active = toolkit.activeForm();
    if (!active)
        return;
    for (const auto& menu : active->menus())
        if (menu->mouse(event))
            return;
    const Point cell{event.x, event.y};
    Form* target = windowAt(toolkit, cell);
    if (!target)
        return;
    if (event.kind == MouseEvent::Kind::WheelUp || event.kind == MouseEvent::Kind::WheelDown) {
        if (target != active)
            return;
        if (Control* c = target->controlAt(cell); c && c->acceptsInput())
            c->wheel(event.kind == MouseEvent::Kind::WheelDown ? kWheelRows : -kWheelRows);
        return;
    }
    if (event.kind != MouseEvent::Kind::Press || event.button != 1)
        return;
    if (target != active) {
        if (active->modal()) {
            toolkit.bell();
            return;
        }
        toolkit.showForm(*target);
    }
    Control* c = target->controlAt(cell);
    if (!c || !c->acceptsInput())
        return;
    if (c->canTakeFocus())
        target->moveFocus(*c, FocusCause::Mouse);
    if (!target->loaded() || !c->acceptsInput())
        return;
    const Rect r = c->screenRect();
    c->press({{cell.x - r.x, cell.y - r.y}, doubleClick});
}

} // namespace ui
