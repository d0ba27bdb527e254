#include "ui/dispatch.h"

#include "ui/click_tracker.h"
#include "ui/form_window.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

bool isFocusKey(const KeyEvent& key) {
    return key.code == key::Tab && !key.typed && (key.shift & ~shift::Shift) == 0;
}

FormWindow* windowAt(const Toolkit& toolkit, Point cell) {
    const auto& windows = toolkit.windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->outerRect().contains(cell))
            return *it;
    return nullptr;
}

// Everything a mouse event does before a control is pressed: the menus, the wheel, bringing
// a window forward and the focus. The control the press goes to, when there is one.
Control* pressedControl(Toolkit& toolkit, const MouseEvent& event) {
    FormWindow* active = toolkit.activeForm();
    if (!active)
        return nullptr;
    for (const auto& menu : active->menus())
        if (menu->mouse(event))
            return nullptr;
    const Point cell{event.x, event.y};
    FormWindow* target = windowAt(toolkit, cell);
    if (!target)
        return nullptr;
    if (event.kind == MouseEvent::Kind::WheelUp || event.kind == MouseEvent::Kind::WheelDown) {
        if (target != active)
            return nullptr;
        if (Control* c = target->controls().at(cell); c && c->acceptsInput())
            c->wheel(event.kind == MouseEvent::Kind::WheelDown ? kWheelRows : -kWheelRows);
        return nullptr;
    }
    if (event.kind != MouseEvent::Kind::Press || event.button != 1)
        return nullptr;
    if (target != active) {
        if (active->modal()) {
            toolkit.bell();
            return nullptr;
        }
        toolkit.showForm(*target);
        // Forward now, it takes the press as the active window would: a title opens.
        for (const auto& menu : target->menus())
            if (menu->mouse(event))
                return nullptr;
    }
    Control* c = target->controls().at(cell);
    if (!c || !c->acceptsInput())
        return nullptr;
    if (c->canTakeFocus())
        target->focus().move(*c, FocusCause::Mouse);
    if (!target->loaded() || !c->acceptsInput())
        return nullptr;
    return c;
}

} // namespace

void dispatchKey(FormWindow& form, const KeyEvent& key) {
    for (const auto& menu : form.menus())
        if (menu->key(key))
            return;
    if (isFocusKey(key)) {
        form.focus().tab((key.shift & shift::Shift) == 0);
        return;
    }
    if (Control* focused = form.focus().focused(); focused && focused->canTakeFocus()) {
        form.deliverKey(*focused, key);
        return;
    }
    form.deliverFormKey(key);
}

void dispatchMouse(Toolkit& toolkit, const MouseEvent& event, ClickTracker& clicks) {
    const Millis at = toolkit.now();
    Control* c = pressedControl(toolkit, event);
    if (event.kind != MouseEvent::Kind::Press || event.button != 1)
        return;
    const Rect r = c ? c->screenRect() : Rect{};
    const Point inside{event.x - r.x, event.y - r.y};
    const bool doubleClick = clicks.press(c, c ? c->pressPlace(inside) : 0, at);
    if (c)
        c->press({inside, doubleClick});
}

} // namespace ui
