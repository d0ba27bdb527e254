#include "ui/click_tracker.h"

namespace ui {

bool ClickTracker::press(Point cell, Millis at) {
    const bool doubles = lastCell_ && *lastCell_ == cell && at - lastAt_ <= kDoubleClickTime;
    if (doubles) {
        // A third quick press starts a new click rather than a second double click.
        lastCell_.reset();
    } else {
        lastCell_ = cell;
        lastAt_ = at;
    }
    return doubles;
}

} // namespace ui
