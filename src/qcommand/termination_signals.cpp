#include "qcommand/termination_signals.h"

#include <array>
#include <cerrno>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace dos::qcommand {
namespace {

constexpr std::array kTerminationSignals = {SIGHUP, SIGTERM, SIGINT};

sigset_t terminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kTerminationSignals)
        sigaddset(&signals, signal);
    return signals;
}

} // namespace

TerminationSignalsHeld::TerminationSignalsHeld() {
    const sigset_t held = terminationSignals();
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

TerminationSignalsHeld::~TerminationSignalsHeld() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

bool terminationArrived() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (const int signal : kTerminationSignals) {
        if (sigismember(&pending, signal) == 1)
            return true;
    }
    return false;
}

bool waitForInputOrTermination(int fd) {
    // A signal held back keeps the descriptor readable without being taken: it still ends
    // the session afterwards.
    const sigset_t signals = terminationSignals();
    const int arrived = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    pollfd ready[] = {{fd, POLLIN, 0}, {arrived, POLLIN, 0}};
    int count = 0;
    do {
        count = ::poll(ready, arrived < 0 ? 1 : 2, -1);
    } while (count < 0 && errno == EINTR);
    if (arrived >= 0)
        ::close(arrived);
    return count < 0 || ready[0].revents != 0 || ready[1].revents == 0;
}

} // namespace dos::qcommand
