#include "ui/dispatch.h"

#include "ui/click_tracker.h"
#include "ui/form_host.h"
#include "ui/form_window.h"
#include "ui/window_stack.h"

namespace ui {

namespace {

bool isFocusKey(const KeyEvent& key) {
    return key.code == key::Tab && !key.typed && (key.shift & ~shift::Shift) == 0;
}

// Everything a mouse event does before a control is pressed: the menus, the wheel, bringing
// a window forward and the focus. The control the press goes to, when there is one.
Control* pressedControl(FormHost& host, WindowStack& stack, const MouseEvent& event) {
    FormWindow* active = stack.active();
    if (!active)
        return nullptr;
    for (const auto& menu : active->menus())
        if (menu->mouse(event))
            return nullptr;
    const Point cell{event.x, event.y};
    FormWindow* target = stack.at(cell);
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
            host.bell();
            return nullptr;
        }
        host.showForm(*target);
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

void dispatchMouse(FormHost& host, WindowStack& stack, const MouseEvent& event,
                   ClickTracker& clicks) {
    const Millis at = host.now();
    Control* c = pressedControl(host, stack, event);
    if (event.kind != MouseEvent::Kind::Press || event.button != 1)
        return;
    const Rect r = c ? c->screenRect() : Rect{};
    const Point inside{event.x - r.x, event.y - r.y};
    const bool doubleClick = clicks.press(c, c ? c->pressPlace(inside) : 0, at);
    if (c)
        c->press({inside, doubleClick});
}

} // namespace ui
