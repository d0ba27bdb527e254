#pragma once

#include "ui/event.h"
#include "ui/screen.h"

#include <optional>

namespace ui {

// Decides double clicks, in one place, from the presses and the back end's clock: a press is
// the second of a double click when it falls on the cell of the press before within
// kDoubleClickTime, and that press was not itself the second of one.
class ClickTracker {
  public:
    static constexpr Millis kDoubleClickTime{500};

    bool press(Point cell, Millis at);

  private:
    std::optional<Point> lastCell_;
    Millis lastAt_{0};
};

} // namespace ui
