#include "ui/click_tracker.h"

namespace ui {

bool ClickTracker::press(const Control* control, int place, Millis at) {
    const bool doubles = control && control == lastControl_ && place == lastPlace_ &&
                         at - lastAt_ <= kDoubleClickTime;
    // A third quick press starts a new click rather than a second double click.
    lastControl_ = doubles ? nullptr : control;
    lastPlace_ = place;
    lastAt_ = at;
    return doubles;
}

} // namespace ui
