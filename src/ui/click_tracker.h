#pragma once

#include "ui/event.h"

namespace ui {

class Control;

// Decides double clicks, in one place, from the presses and the back end's clock: a press is
// the second of a double click when it falls on the row of the control that the press before
// fell on, within kDoubleClickTime, and that press was not itself the second of one. The
// column does not count: a hand that drifts a cell along a list's line between the two
// clicks still means that line.
class ClickTracker {
  public:
    static constexpr Millis kDoubleClickTime{500};

    // A press of the left button on `row` of `control` (counted from the control's top), or
    // on no control at all (null), which never doubles and breaks off the one under way.
    bool press(const Control* control, int row, Millis at);

  private:
    const Control* lastControl_ = nullptr; // compared, never followed
    int lastRow_ = 0;
    Millis lastAt_{0};
};

} // namespace ui
