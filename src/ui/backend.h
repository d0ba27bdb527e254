#pragma once

#include "ui/event.h"
#include "ui/screen.h"

#include <optional>
#include <span>

namespace ui {

// What the toolkit needs of a display: it hands over the screen with the runs of cells that
// changed since the last present, and takes one input event at a time. Clicks, double clicks
// and timers are decided by the toolkit from these events and from now(), never elsewhere.
class Backend {
  public:
    virtual ~Backend() = default;

    // `changed` lists every cell that differs from the screen of the previous present; the
    // first present after construction or resume lists the whole screen. `caret` is where the
    // text caret shows, or none.
    virtual void present(const ScreenBuffer& screen, std::span<const Span> changed,
                         std::optional<Point> caret) = 0;
    // The next event, or TimedOut once `deadline` (on this back end's clock) has passed.
    virtual Event waitEvent(std::optional<Millis> deadline) = 0;
    virtual Millis now() = 0;
    virtual void bell() = 0;
    // Hand the terminal to a child program, and take it back (with a full redraw).
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Shows the terminal as the last program outside left it (the program's screen off)
    // until a key is pressed, and takes that key; then the program's screen as it was.
    virtual void showOutsideUntilKey() = 0;
};

} // namespace ui
