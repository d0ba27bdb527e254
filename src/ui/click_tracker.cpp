#include "ui/click_tracker.h"

namespace ui {

bool ClickTracker::press(const Control* control, int row, Millis at) {
    const bool doubles =
        control && control == lastControl_ && row == lastRow_ && at - lastAt_ <= kDoubleClickTime;
    // A third quick press starts a new click rather than a second double click.
    lastControl_ = doubles ? nullptr : control;
    lastRow_ = row;
    lastAt_ = at;
    return doubles;
}

} // namespace ui
