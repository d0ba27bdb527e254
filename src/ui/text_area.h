#pragma once

#include "ui/control.h"
#include "ui/control_kind.h"
#include "ui/text_area_clipboard.h"
#include "ui/text_area_editor.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The multi-line text box of a form: both scroll bars, a
// single-line border when its layout is boxed. Its text is taken and given back byte for
// byte, with CR LF between lines. Unlike the single-line box, getting the focus never
// selects its text: the caret stays where it was, at the start of the text after a new
// text was set. Cut, copy and paste (Shift+Del, Ctrl+Ins, Shift+Ins) use a clipboard shared
// by the text boxes of one toolkit; an edit beyond its length limit (the layout's maxLength,
// else the string limit) sounds the bell.
class TextArea : public Control {
  public:
    static const ControlKind kind;

    TextArea(FormWindow& form, const ControlLayout& layout,
             std::shared_ptr<TextAreaClipboard> clipboard);

    std::string text() const override { return editor_.text(); }
    void setText(std::string_view text) override;
    void setWidth(int width) override;
    const TextAreaEditor& editor() const { return editor_; }

    bool takesFocus() const override { return true; }
    void draw(Canvas& container) const override;
    void keyDown(const KeyEvent& key) override;
    void press(const ControlPress& press) override;
    void wheel(int rows) override;
    std::optional<Point> caret() const override { return editor_.caretCell(); }

  private:
    std::shared_ptr<TextAreaClipboard> clipboard_;
    TextAreaEditor editor_;
};

} // namespace ui
