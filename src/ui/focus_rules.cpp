#include "ui/focus_rules.h"

#include "ui/form.h"
#include "ui/handler_table.h"

#include <algorithm>

namespace ui {

namespace {

// Pops a count back up however the scope is left.
class Nesting {
  public:
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    int& depth_;
};

} // namespace

void FocusRules::move(Control& target, FocusCause cause) {
    if (lostFocusDepth_ > 0) {
        // Asked from a LostFocus handler: this wins over the move under way.
        request_ = &target;
        return;
    }
    Control* next = &target;
    if (Control* old = focused_; old && old != next) {
        request_ = nullptr;
        {
            Nesting nesting(lostFocusDepth_);
            old->focusChanged(false, cause);
            handlers_.raise(*old, ControlEvent::LostFocus);
        }
        if (request_) {
            next = request_;
            cause = FocusCause::Code;
            request_ = nullptr;
        }
    } else if (old == next) {
        return;
    }
    if (!next->form().loaded() || !next->canTakeFocus()) {
        focused_ = nullptr;
        return;
    }
    focused_ = next;
    next->focusChanged(true, cause);
    handlers_.raise(*next, ControlEvent::GotFocus);
}

void FocusRules::tab(bool forward) {
    const int n = static_cast<int>(tabOrder_.size());
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), focused_);
    const int from =
        at == tabOrder_.end() ? (forward ? -1 : n) : static_cast<int>(at - tabOrder_.begin());
    for (int step = 1; step <= n; ++step) {
        const int i = ((from + (forward ? step : -step)) % n + n) % n;
        if (tabOrder_[static_cast<std::size_t>(i)]->canTakeFocus()) {
            move(*tabOrder_[static_cast<std::size_t>(i)], FocusCause::Keyboard);
            return;
        }
    }
}

void FocusRules::settle() {
    if (focused_ && focused_->canTakeFocus())
        return;
    for (Control* c : tabOrder_) {
        if (c->canTakeFocus()) {
            move(*c, FocusCause::Code);
            return;
        }
    }
    focused_ = nullptr;
}

} // namespace ui
