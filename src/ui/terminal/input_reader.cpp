#include "ui/terminal/input_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace ui::terminal {

Millis steadyNow() {
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

Millis escapeDelayFrom(const char* escdelay) {
    if (escdelay == nullptr || *escdelay < '0' || *escdelay > '9')
        return kDefaultEscapeDelay;
    errno = 0;
    char* end = nullptr;
    const long milliseconds = std::strtol(escdelay, &end, 10);
    if (*end != '\0' || errno == ERANGE || milliseconds > std::numeric_limits<int>::max())
        return kDefaultEscapeDelay;
    return Millis{milliseconds};
}

InputReader::InputReader(int fd, Millis escapeDelay) : fd_(fd), escapeDelay_(escapeDelay) {}

InputReader::Result InputReader::next(std::optional<Millis> deadline, int wakeFd) {
    for (;;) {
        if (DecodedInput decoded; decoder_.take(decoded)) {
            if (const auto* event = std::get_if<Event>(&decoded))
                return *event;
            return Rejected{};
        }
        if (ended_) {
            if (!decoder_.holdsUnfinished())
                return InputEnded{};
            decoder_.finish();
            continue;
        }
        const Millis now = steadyNow();
        if (deadline && now >= *deadline)
            return TimedOut{};

        Millis wait = Millis::max();
        if (deadline)
            wait = *deadline - now;
        const bool unfinished = decoder_.holdsUnfinished();
        if (unfinished)
            wait = std::min(wait, lastByteAt_ + escapeDelay_ - now);
        const int timeout =
            wait == Millis::max() ? -1 : static_cast<int>(std::max<Millis::rep>(wait.count(), 0));
        pollfd fds[] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, wakeFd < 0 ? 1 : 2, timeout);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (wakeFd >= 0 && (fds[1].revents & POLLIN))
            return Woken{};
        if (fds[0].revents != 0) {
            ended_ = !readAvailable();
            continue;
        }
        // The terminal was found silent, not merely unread: once the delay has passed, what
        // is unfinished is decided.
        if (unfinished && steadyNow() - lastByteAt_ >= escapeDelay_)
            decoder_.finish();
    }
}

// One byte a call: a byte read belongs to this program and ends with it. When a key ends the
// program (a launch), what was typed after it must still be in the terminal for the next
// program, the menu started again, so nothing is read beyond the event being decoded.
bool InputReader::readAvailable() {
    char byte = 0;
    const ssize_t n = ::read(fd_, &byte, 1);
    if (n > 0) {
        decoder_.feed(static_cast<std::uint8_t>(byte));
        lastByteAt_ = steadyNow();
        return true;
    }
    // 0 is the end of a file or pipe; a terminal that hung up fails with EIO.
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

} // namespace ui::terminal
