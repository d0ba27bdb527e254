#include "qcommand/termination_signals.h"

#include <array>
#include <cerrno>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace dos::qcommand {
namespace {

// The signals whose default action ends the process and that come from outside it.
constexpr std::array kEndingSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1,
                                       SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF,
                                       SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,    SIGSTKFLT};

bool ignored(int signal) {
    struct sigaction now {};
    return ::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

// Those of them not ignored: a blocked signal stays pending even while it is ignored, and an
// ignored one (a hang-up under nohup) must not end the session.
sigset_t terminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kEndingSignals)
        if (!ignored(signal))
            sigaddset(&signals, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        if (!ignored(signal))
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
    // Nothing waiting is the usual answer, and needs no look at how each signal is handled.
    sigset_t pending;
    if (sigpending(&pending) != 0 || sigisemptyset(&pending))
        return false;
    const sigset_t held = terminationSignals();
    sigset_t arrived;
    sigandset(&arrived, &held, &pending);
    return !sigisemptyset(&arrived);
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
