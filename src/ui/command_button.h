#pragma once

#include "ui/control.h"
#include "ui/control_kind.h"

namespace ui {

// A push button: its caption centred, in a box when the button is three rows high. The
// focused button shows its caption reversed. Enter, the space bar and a press click it.
class CommandButton : public Control {
  public:
    static const ControlKind kind;

    CommandButton(FormWindow& form, const ControlLayout& layout);

    bool takesFocus() const override { return true; }
    void draw(Canvas& container) const override;
    void keyDown(const KeyEvent& key) override;
    void press(const ControlPress& press) override;
};

} // namespace ui
