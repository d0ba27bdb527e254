#pragma once

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <string_view>
#include <termios.h>

namespace ui::terminal {

// Holds the process's signals while the program has the terminal. A terminal resize
// (SIGWINCH) wakes the input wait through a self-pipe. SIGINT, SIGTERM and SIGHUP, and the
// crash signals SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL, first put the terminal back as
// the shell had it, with async-signal-safe calls only (write of the saved reset bytes,
// tcsetattr of the saved mode), then take their default action. A signal the process
// ignored when the guard was made stays ignored.
//
// Signal dispositions belong to the whole process, so only one guard can be armed at a time;
// the handlers find it through the one process-wide pointer that signals force on us.
class SignalGuard {
  public:
    // `terminalFd` is the terminal to restore and `shellMode` its mode before the program
    // changed it (none when it is not a terminal).
    SignalGuard(int terminalFd, const termios* shellMode);
    ~SignalGuard();
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

    // The bytes that end the program's use of the terminal (mouse off, attributes off,
    // cursor on, the shell's screen back), known once the terminal type is.
    void setResetBytes(std::string_view bytes);

    // Readable after the terminal was resized, until takeResize().
    int resizeFd() const { return resizePipe_[0]; }
    // Whether a resize came since the last call.
    bool takeResize();

    // Writes the reset bytes and restores the shell's mode; safe inside a signal handler.
    void restoreTerminal() const noexcept;

  private:
    static constexpr int kTakenSignals[] = {SIGWINCH, SIGINT, SIGTERM, SIGHUP, SIGSEGV,
                                            SIGABRT,  SIGBUS, SIGFPE,  SIGILL};
    static constexpr std::size_t kSignalCount = std::size(kTakenSignals);

    int terminalFd_;
    bool hasShellMode_;
    termios shellMode_{};
    std::array<char, 512> resetBytes_{};
    std::atomic<std::size_t> resetLength_{0};
    int resizePipe_[2] = {-1, -1};
    std::array<struct sigaction, kSignalCount> previous_{};
    std::array<bool, kSignalCount> taken_{};

    static void onSignal(int signal);
};

} // namespace ui::terminal
