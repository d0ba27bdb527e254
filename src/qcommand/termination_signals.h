#pragma once

#include <csignal>

namespace dos::qcommand {

// Holds back, for as long as it lives, every signal sent to end the process: a hang-up (the
// terminal window closed), a request to terminate, Ctrl+C and Ctrl+\, the user signals, a broken
// pipe, the timers and limits, and the real-time signals (those not ignored when it is made),
// so that a session ends between two commands, once its BIOS data area file is gone, rather
// than wherever the signal finds it. Ctrl+C and Ctrl+\ while a program runs are that
// program's alone, and a hang-up or a request to terminate meanwhile is handed on to the
// program and ends the session once it has ended (see runChild); between programs, as in a
// batch file that hands over to itself, they end the session. The programs started get none
// held back. On leaving, a signal that arrived meanwhile is delivered and ends this process as
// it would have. (SIGKILL and SIGSTOP cannot be held; a crash is met by RemovedAtACrash.)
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
