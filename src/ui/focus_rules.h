#pragma once

#include "ui/control.h"

#include <vector>

namespace ui {

class HandlerTable;

// The focus of one form: which of its controls has it, and how it moves. A move raises
// LostFocus on the control that had it, then GotFocus on the new one; a set-focus made inside
// that LostFocus handler wins over the move that caused it. A control that cannot take the
// focus when its turn comes (hidden, disabled, or its form unloaded by a handler) leaves the
// form with none.
class FocusRules {
  public:
    // `tabOrder` is every control of the form, nested ones included, in tab order.
    FocusRules(const std::vector<Control*>& tabOrder, HandlerTable& handlers)
        : tabOrder_(tabOrder), handlers_(handlers) {}
    FocusRules(const FocusRules&) = delete;
    FocusRules& operator=(const FocusRules&) = delete;

    Control* focused() const { return focused_; }
    void move(Control& target, FocusCause cause);
    // Tab and Shift+Tab: the next (or previous) control in tab order that can take the focus.
    void tab(bool forward);
    // Gives the focus to the first control that can take it when the focused one cannot any
    // more (it was hidden or disabled) or none has it.
    void settle();

  private:
    const std::vector<Control*>& tabOrder_;
    HandlerTable& handlers_;
    Control* focused_ = nullptr;
    Control* request_ = nullptr; // a set-focus made during a LostFocus handler
    int lostFocusDepth_ = 0;
};

} // namespace ui
