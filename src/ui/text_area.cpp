#include "ui/text_area.h"

#include "ui/form_host.h"
#include "ui/form_window.h"

namespace ui {

TextArea::TextArea(FormWindow& form, const ControlLayout& layout,
                   std::shared_ptr<TextAreaClipboard> clipboard)
    : Control(form, layout), clipboard_(std::move(clipboard)),
      editor_(*clipboard_, layout.bounds.width, layout.bounds.height, layout.boxed) {
    if (layout.maxLength > 0)
        editor_.setMaxLength(layout.maxLength);
    editor_.setText(layout.caption);
}

void TextArea::setText(std::string_view text) {
    editor_.setText(text);
}

void TextArea::setWidth(int width) {
    Control::setWidth(width);
    editor_.resize(bounds().width, bounds().height);
}

void TextArea::draw(Canvas& container) const {
    Canvas canvas = container.sub(bounds());
    editor_.draw(canvas, colours(), hasFocus());
}

void TextArea::keyDown(const KeyEvent& key) {
    if (editor_.key(key) == TextAreaEditor::Outcome::Refused)
        window().host().bell();
}

void TextArea::press(const ControlPress& press) {
    editor_.press(press.at);
}

void TextArea::wheel(int rows) {
    editor_.wheel(rows);
}

// All the multi-line text boxes of one toolkit share one clipboard.
const ControlKind TextArea::kind{[]() -> ControlFactory {
    auto clipboard = std::make_shared<TextAreaClipboard>();
    return [clipboard](FormWindow& form, const ControlLayout& layout) {
        return std::make_unique<TextArea>(form, layout, clipboard);
    };
}};

} // namespace ui
