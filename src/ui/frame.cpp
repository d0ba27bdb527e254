#include "ui/frame.h"

#include <string>

namespace ui {

const ControlKind Frame::kind{&independentFactory<Frame>};

Frame::Frame(FormWindow& form, const ControlLayout& layout) : Control(form, layout) {}

Rect Frame::inside() const {
    return {1, 1, width() - 2, bounds().height - 2};
}

void Frame::draw(Canvas& container) const {
    const Rect b = bounds();
    const std::uint8_t colours = this->colours();
    container.fill(b, ' ', colours);
    container.box(b, colours);
    if (const std::string caption = text(); !caption.empty() && b.width > 4)
        container.text(b.x + 1, b.y, std::string(" ").append(caption, 0, b.width - 4).append(" "),
                       colours);
    const Rect in = inside();
    Canvas canvas = container.sub({b.x + in.x, b.y + in.y, in.width, in.height});
    for (const Control* child : children())
        if (child->visible())
            child->draw(canvas);
}

} // namespace ui
