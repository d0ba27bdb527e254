#include "dos/qcommand/termination_signals.h"

namespace dos::qcommand {
namespace {

sigset_t terminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGTERM);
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
    return sigismember(&pending, SIGHUP) == 1 || sigismember(&pending, SIGTERM) == 1;
}

} // namespace dos::qcommand
