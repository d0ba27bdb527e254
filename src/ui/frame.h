#pragma once

#include "ui/control.h"
#include "ui/control_kind.h"

namespace ui {

// A container in a single-line box, its caption (if any) in the top border. The controls it
// holds are placed relative to the inside of the box and clipped to it.
class Frame : public Control {
  public:
    static const ControlKind kind;

    Frame(FormWindow& form, const ControlLayout& layout);

    void draw(Canvas& container) const override;
    Rect inside() const override;
};

} // namespace ui
