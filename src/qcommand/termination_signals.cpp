#include "qcommand/termination_signals.h"

#include <array>

namespace dos::qcommand {
namespace {

constexpr std::array kTerminationSignals = {SIGHUP, SIGTERM, SIGINT};

} // namespace

TerminationSignalsHeld::TerminationSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kTerminationSignals)
        sigaddset(&held, signal);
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

} // namespace dos::qcommand
