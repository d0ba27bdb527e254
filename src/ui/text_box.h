#pragma once

#include "ui/control.h"
#include "ui/control_kind.h"

#include <cstddef>
#include <string>

namespace ui {

// A single-line text box, with or without a box around it. Typed characters are inserted at
// the caret (replacing the selection); Backspace, Del, the arrows, Home and End edit and
// move, with Shift extending the selection. A text longer than the box scrolls sideways to
// keep the caret in view; one that fits always shows whole, the caret after it standing just
// past the box when it fills the box. Getting the focus by the keyboard or from code selects the
// whole text, so that typing replaces it; a press places the caret. The text never grows beyond
// text::kMaxStringLength (a key that would is refused with the bell).
class TextBox : public Control {
  public:
    static const ControlKind kind;

    TextBox(FormWindow& form, const ControlLayout& layout);

    void setText(std::string_view text) override;
    std::size_t caretPosition() const { return caret_; }
    // The selected characters, between the caret and the other end of the selection.
    std::string selectedText() const;
    std::size_t scrollOffset() const { return offset_; }

    bool takesFocus() const override { return true; }
    void draw(Canvas& container) const override;
    void keyDown(const KeyEvent& key) override;
    void press(const ControlPress& press) override;
    std::optional<Point> caret() const override;
    void focusChanged(bool gained, FocusCause cause) override;

  private:
    Rect field() const; // the cells that show text, relative to the control
    void moveCaret(std::size_t to, bool extend);
    void replaceSelection(std::string_view with);
    void scrollToCaret();

    bool boxed_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t offset_ = 0;
};

} // namespace ui
