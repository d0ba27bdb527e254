#pragma once

#include "ui/control.h"

namespace ui {

// A container in a single-line box, its caption (if any) in the top border. The controls it
// holds are placed relative to the inside of the box and clipped to it.
class Frame : public Control {
  public:
    Frame(Form& form, const ControlLayout& layout);

    void draw(Canvas& container) const override;
    // The inside of the box, relative to the frame's container.
    Rect inside() const;
};

} // namespace ui
