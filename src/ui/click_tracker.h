#pragma once

#include "ui/event.h"

namespace ui {

class Control;

// Decides double clicks, in one place, from the presses and the back end's clock: a press is
// the second of a double click when it falls on the place of the control that the press
// before fell on (Control::pressPlace: its row, as a rule), within kDoubleClickTime, and that
// press was not itself the second of one. The column does not count: a hand that drifts a
// cell along a list's line between the two clicks still means that line.
class ClickTracker {
  public:
    static constexpr Millis kDoubleClickTime{500};

    // A press of the left button on `place` of `control`, or on no control at all (null),
    // which never doubles and breaks off the one under way.
    bool press(const Control* control, int place, Millis at);

  private:
    const Control* lastControl_ = nullptr; // compared, never followed
    int lastPlace_ = 0;
    Millis lastAt_{0};
};

} // namespace ui
