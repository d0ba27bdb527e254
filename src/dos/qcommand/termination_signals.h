#pragma once

#include <csignal>

namespace dos::qcommand {

// Holds back a hang-up (the terminal window closed) and a request to terminate for as long
// as it lives, so that a session ends between two commands, once its BIOS data area file is
// gone, rather than wherever the signal finds it. The programs it starts get neither held
// back. On leaving, a signal that arrived meanwhile is delivered and ends this process as it
// would have.
class TerminationSignalsHeld {
  public:
    TerminationSignalsHeld();
    ~TerminationSignalsHeld();
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

// Whether a held-back hang-up or request to terminate is waiting: the session is to start
// no further command. Never while none is held back, since such a signal acts at once.
bool terminationArrived();

} // namespace dos::qcommand
