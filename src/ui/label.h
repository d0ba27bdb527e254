#pragma once

#include "ui/control.h"
#include "ui/control_kind.h"

namespace ui {

// A caption, left-aligned, centred or right-aligned in the label's width, optionally in a
// box (the caption then sits on the middle row inside it). A label that sizes itself is as
// wide as its caption (its left edge stays). A caption longer than the label runs on past
// the label's width in the label's colours for as long as its container has room, and is
// cut only at the container's edge: the key help panel's longer lines stay readable.
class Label : public Control {
  public:
    static const ControlKind kind;

    Label(FormWindow& form, const ControlLayout& layout);

    void setText(std::string_view text) override;
    void draw(Canvas& container) const override;

  private:
    Align align_;
    bool boxed_;
    bool autoSize_;
};

} // namespace ui
