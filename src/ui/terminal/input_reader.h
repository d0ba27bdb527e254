#pragma once

#include "ui/event.h"
#include "ui/terminal/input_decoder.h"

#include <optional>
#include <variant>

namespace ui::terminal {

// The back end's clock: std::chrono::steady_clock in milliseconds.
Millis steadyNow();

inline constexpr Millis kDefaultEscapeDelay{25};

// The Esc delay that the ESCDELAY variable asks for, as ncurses programs read it: a whole
// number of milliseconds; unset or anything else, the default.
Millis escapeDelayFrom(const char* escdelay);

// Reads the terminal's bytes itself (never through curses, which would hold back every Esc
// and resolve clicks its own way) and decodes them into events. Bytes stay with the decoder
// until they are decoded, so nothing typed ahead is lost between calls.
class InputReader {
  public:
    InputReader(int fd, Millis escapeDelay);

    // The wake descriptor became readable (a resize).
    struct Woken {};
    // A character code page 850 lacks was typed, and dropped.
    using Rejected = terminal::Rejected;
    using Result = std::variant<Event, Woken, Rejected>;

    // The next event, waiting at most until `deadline` (on steadyNow()) and while `wakeFd`
    // stays unreadable. An unfinished sequence waits `escapeDelay` for its rest, and bytes
    // already waiting in the terminal always complete it: only a terminal that stays silent
    // past the delay makes an Esc alone, however long this process was kept from reading.
    Result next(std::optional<Millis> deadline, int wakeFd);

  private:
    // Reads what the terminal has; false once its input has ended.
    bool readAvailable();

    int fd_;
    Millis escapeDelay_;
    InputDecoder decoder_;
    Millis lastByteAt_{};
    bool ended_ = false;
};

} // namespace ui::terminal
