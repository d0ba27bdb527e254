#pragma once

#include <csignal>

namespace dos::qcommand {

// Holds back a hang-up (the terminal window closed), a request to terminate and Ctrl+C for as
// long as it lives, so that a session ends between two commands, once its BIOS data area file
// is gone, rather than wherever the signal finds it. Ctrl+C while a program runs is that
// program's alone, and a hang-up or a request to terminate meanwhile is handed on to the
// program and ends the session once it has ended (see runChild); between programs, as in a
// batch file that hands over to itself, Ctrl+C ends the session. The programs started get
// none held back. On leaving, a signal that arrived meanwhile is delivered and ends this
// process as it would have.
class TerminationSignalsHeld {
  public:
    TerminationSignalsHeld();
    ~TerminationSignalsHeld();
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

// Whether one of those signals is held back and waiting: the session is to start no further
// command. Never while none is held back, since such a signal acts at once.
bool terminationArrived();

// Waits until `fd` has input (or its end) to read, true, or until one of those signals is
// held back and waiting, false.
bool waitForInputOrTermination(int fd);

} // namespace dos::qcommand
