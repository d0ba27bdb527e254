#include "ui/command_button.h"

#include "ui/form_window.h"

#include <algorithm>
#include <string>

namespace ui {

const ControlKind CommandButton::kind{&independentFactory<CommandButton>};

CommandButton::CommandButton(FormWindow& form, const ControlLayout& layout)
    : Control(form, layout) {}

void CommandButton::draw(Canvas& container) const {
    const Rect b = bounds();
    const std::uint8_t colours = this->colours();
    container.fill(b, ' ', colours);
    int row = b.y;
    if (b.height >= 3) {
        container.box(b, colours);
        row = b.y + (b.height - 1) / 2;
    } else {
        container.put(b.x, row, '<', colours);
        container.put(b.x + b.width - 1, row, '>', colours);
    }
    const std::string caption = text();
    const int length = std::min(static_cast<int>(caption.size()), std::max(0, b.width - 2));
    const std::uint8_t captionColours = hasFocus() ? attribute(foreColor(), backColor()) : colours;
    container.text(b.x + (b.width - length) / 2, row,
                   std::string_view(caption).substr(0, static_cast<std::size_t>(length)),
                   captionColours);
}

void CommandButton::keyDown(const KeyEvent& key) {
    if ((key.code == key::Enter && !key.typed) || (key.code == key::Space && key.typed))
        raise(ControlEvent::Click);
}

void CommandButton::press(const ControlPress&) {
    // Every press clicks: a quick second press is a second click, not a double click.
    raise(ControlEvent::Click);
}

} // namespace ui
