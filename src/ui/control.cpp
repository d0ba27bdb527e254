#include "ui/control.h"

#include "text/run_time_error.h"
#include "ui/form_window.h"

#include <algorithm>

namespace ui {

Control::Control(FormWindow& form, const ControlLayout& layout)
    : form_(&form), name_(layout.name), index_(layout.index), text_(layout.caption),
      bounds_(layout.bounds),
      backColor_(layout.backColor == kInherit ? form.backColor() : layout.backColor & 0x0F),
      foreColor_(layout.foreColor == kInherit ? form.foreColor() : layout.foreColor & 0x0F),
      enabled_(layout.enabled), visible_(layout.visible) {}

Form& Control::form() const {
    return *form_;
}

void Control::setText(std::string_view text) {
    text_ = text;
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool Control::showing() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_)
            return false;
    return true;
}

bool Control::acceptsInput() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_ || !c->enabled_)
            return false;
    return true;
}

void Control::setWidth(int width) {
    bounds_.width = std::max(0, width);
}

void Control::setFocus() {
    if (!canTakeFocus())
        throw text::RunTimeError(text::ErrorCode::IllegalFunctionCall);
    form_->focus().move(*this, FocusCause::Code);
}

bool Control::hasFocus() const {
    return form_->focus().focused() == this;
}

void Control::draw(Canvas&) const {}

void Control::keyDown(const KeyEvent&) {}

void Control::press(const ControlPress& press) {
    raise(press.doubleClick ? ControlEvent::DblClick : ControlEvent::Click);
}

void Control::raise(ControlEvent event) {
    form_->handlers().raise(*this, event);
}

void Control::wheel(int) {}

void Control::focusChanged(bool, FocusCause) {}

Rect Control::screenRect() const {
    Point origin;
    if (container_) {
        const Rect outer = container_->screenRect();
        const Rect in = container_->inside();
        origin = {outer.x + in.x, outer.y + in.y};
    } else {
        const Rect client = form_->clientRect();
        origin = {client.x, client.y};
    }
    return {origin.x + bounds_.x, origin.y + bounds_.y, bounds_.width, bounds_.height};
}

void Control::adopt(Control& child) {
    child.container_ = this;
    children_.push_back(&child);
}

} // namespace ui
