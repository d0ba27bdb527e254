#include "ui/label.h"

#include <algorithm>

namespace ui {

const ControlKind Label::kind{&independentFactory<Label>};

Label::Label(FormWindow& form, const ControlLayout& layout)
    : Control(form, layout), align_(layout.align), boxed_(layout.boxed),
      autoSize_(layout.autoSize) {
    Label::setText(layout.caption);
}

void Label::setText(std::string_view text) {
    Control::setText(text);
    if (autoSize_)
        setWidth(static_cast<int>(text.size()) + (boxed_ ? 2 : 0));
}

void Label::draw(Canvas& container) const {
    const Rect b = bounds();
    const std::uint8_t colours = this->colours();
    container.fill(b, ' ', colours);
    const std::string caption = text();
    const int length = static_cast<int>(caption.size());
    if (boxed_) {
        // Inside a box the caption stays within it: running on would break the box.
        container.box(b, colours);
        const Rect in{b.x + 1, b.y + 1, b.width - 2, b.height - 2};
        Canvas inside = container.sub(in);
        const int x = align_ == Align::Left    ? 0
                      : align_ == Align::Right ? in.width - length
                                               : (in.width - length) / 2;
        inside.text(std::max(0, x), (in.height - 1) / 2, caption, colours);
        return;
    }
    // A caption that does not fit starts at the label's left edge and runs on past its
    // width, in its colours, up to the edge of the container, whatever the alignment.
    int x = b.x;
    if (length < b.width)
        x += align_ == Align::Left    ? 0
             : align_ == Align::Right ? b.width - length
                                      : (b.width - length) / 2;
    container.text(x, b.y, caption, colours);
}

} // namespace ui
