#include "ui/text_box.h"

#include "text/limits.h"
#include "ui/form_host.h"
#include "ui/form_window.h"

#include <algorithm>

namespace ui {

const ControlKind TextBox::kind{&independentFactory<TextBox>};

TextBox::TextBox(FormWindow& form, const ControlLayout& layout)
    : Control(form, layout), boxed_(layout.boxed) {
    TextBox::setText(layout.caption);
}

void TextBox::setText(std::string_view text) {
    Control::setText(text.substr(0, text::kMaxStringLength));
    caret_ = anchor_ = offset_ = 0;
}

std::string TextBox::selectedText() const {
    const auto [lo, hi] = std::minmax(caret_, anchor_);
    return storedText().substr(lo, hi - lo);
}

Rect TextBox::field() const {
    const Rect b = bounds();
    if (boxed_)
        return {1, std::max(0, (b.height - 1) / 2), std::max(1, b.width - 2), 1};
    return {0, 0, std::max(1, b.width), 1};
}

void TextBox::draw(Canvas& container) const {
    const Rect b = bounds();
    const std::uint8_t colours = this->colours();
    const std::uint8_t selected = attribute(foreColor(), backColor());
    container.fill(b, ' ', colours);
    if (boxed_)
        container.box(b, colours);
    const Rect f = field();
    Canvas canvas = container.sub({b.x + f.x, b.y + f.y, f.width, 1});
    const std::string& text = storedText();
    const auto [lo, hi] = std::minmax(caret_, anchor_);
    const bool showSelection = hasFocus();
    for (int x = 0; x < f.width; ++x) {
        const std::size_t i = offset_ + static_cast<std::size_t>(x);
        if (i >= text.size())
            break;
        const bool inSelection = showSelection && i >= lo && i < hi;
        canvas.put(x, 0, static_cast<std::uint8_t>(text[i]), inSelection ? selected : colours);
    }
}

std::optional<Point> TextBox::caret() const {
    const Rect f = field();
    return Point{f.x + static_cast<int>(caret_ - offset_), f.y};
}

void TextBox::focusChanged(bool gained, FocusCause cause) {
    if (gained && cause != FocusCause::Mouse) {
        // The whole text selected: typing replaces it.
        anchor_ = 0;
        caret_ = storedText().size();
    } else {
        anchor_ = caret_;
    }
    scrollToCaret();
}

void TextBox::keyDown(const KeyEvent& key) {
    if ((key.shift & (shift::Ctrl | shift::Alt)) != 0)
        return;
    if (key.typed) {
        if (key.code >= key::Space)
            replaceSelection(std::string(1, static_cast<char>(key.code)));
        return;
    }
    const bool extend = (key.shift & shift::Shift) != 0;
    const std::size_t length = storedText().size();
    switch (key.code) {
    case key::Left:
        moveCaret(caret_ > 0 ? caret_ - 1 : 0, extend);
        break;
    case key::Right:
        moveCaret(std::min(length, caret_ + 1), extend);
        break;
    case key::Home:
        moveCaret(0, extend);
        break;
    case key::End:
        moveCaret(length, extend);
        break;
    case key::Backspace:
        if (caret_ == anchor_ && caret_ > 0)
            anchor_ = caret_ - 1;
        replaceSelection("");
        break;
    case key::Delete:
        if (caret_ == anchor_ && caret_ < length)
            anchor_ = caret_ + 1;
        replaceSelection("");
        break;
    default:
        break;
    }
}

void TextBox::press(const ControlPress& press) {
    const int column = press.at.x - field().x;
    const std::size_t at = offset_ + static_cast<std::size_t>(std::max(0, column));
    moveCaret(std::min(at, storedText().size()), false);
    Control::press(press);
}

void TextBox::moveCaret(std::size_t to, bool extend) {
    caret_ = to;
    if (!extend)
        anchor_ = caret_;
    scrollToCaret();
}

void TextBox::replaceSelection(std::string_view with) {
    const auto [lo, hi] = std::minmax(caret_, anchor_);
    const std::string& text = storedText();
    if (text.size() - (hi - lo) + with.size() > text::kMaxStringLength) {
        window().host().bell();
        return;
    }
    std::string edited = text.substr(0, lo);
    edited += with;
    edited += text.substr(hi);
    Control::setText(edited);
    caret_ = anchor_ = lo + with.size();
    scrollToCaret();
}

void TextBox::scrollToCaret() {
    const auto width = static_cast<std::size_t>(field().width);
    // A text that fits is shown whole, and a caret after a text that fills the field stands
    // just past it: scrolled by one, a one-cell field (the maintenance form's window number)
    // would never show its character.
    if (storedText().size() <= width) {
        offset_ = 0;
        return;
    }
    if (caret_ < offset_)
        offset_ = caret_;
    else if (caret_ >= offset_ + width)
        offset_ = caret_ - width + 1;
}

} // namespace ui
