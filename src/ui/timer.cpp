#include "ui/timer.h"

#include "ui/form_host.h"
#include "ui/form_window.h"

namespace ui {

const ControlKind Timer::kind{&independentFactory<Timer>};

Timer::Timer(FormWindow& form, const ControlLayout& layout)
    : Control(form, layout), interval_(layout.interval) {
    restart();
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (enabled)
        restart();
}

std::optional<Millis> Timer::due() const {
    if (!enabled() || interval_ <= 0 || !form().loaded())
        return std::nullopt;
    return start_ + Millis(interval_);
}

void Timer::tickIfDue(Millis now) {
    const auto next = due();
    if (!next || *next > now)
        return;
    start_ = now;
    raise(ControlEvent::Timer);
}

void Timer::restart() {
    start_ = window().host().now();
}

} // namespace ui
