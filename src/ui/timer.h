#pragma once

#include "ui/control.h"
#include "ui/control_kind.h"
#include "ui/event.h"

#include <optional>

namespace ui {

// Raises Timer every `interval` ms on the back end's clock while it is enabled, its interval
// is above 0 and its form is loaded. Enabling it, or setting its interval, starts the count
// afresh from now; so does the load of its form.
class Timer : public Control {
  public:
    static const ControlKind kind;

    Timer(FormWindow& form, const ControlLayout& layout);

    int interval() const { return interval_; }
    void setInterval(int ms);
    void setEnabled(bool enabled) override;

    // When the next tick is due, or none while the timer does not run.
    std::optional<Millis> due() const;
    // Raises Timer when a tick is due at `now`, and counts on from now.
    void tickIfDue(Millis now);

  private:
    void restart();

    int interval_;
    Millis start_{0};
};

} // namespace ui
