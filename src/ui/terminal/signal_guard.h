#pragma once

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <string_view>
#include <termios.h>

namespace ui::terminal {

// Holds the process's signals while the program has the terminal. A terminal resize
// (SIGWINCH), a request to stop (SIGTSTP) and a continue after a stop (SIGCONT) wake the
// input wait through a self-pipe, and the back end acts on them there. Every signal whose default
// ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, the user, timer, limit and
// real-time signals, and the crash signals SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP
// and SIGSYS) first puts the terminal back as the shell had it, with async-signal-safe calls
// only (write of the saved reset bytes, tcsetattr of the saved mode), then takes its default
// action. A signal the process ignored when the guard was made stays ignored.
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

    // The bytes that end the program's use of the terminal (mouse off, the terminal's own
    // Alt, attributes and characters plain, cursor on, keypad local, the shell's screen
    // back), known once the terminal type is.
    void setResetBytes(std::string_view bytes);

    // Readable after a resize, a request to stop or a continue, until takeWakes().
    int wakeFd() const { return wakePipe_[0]; }
    struct Wakes {
        bool resized = false;
        bool stopRequested = false;
        bool continued = false;
    };
    // What came since the last call.
    Wakes takeWakes();

    // While the terminal is handed to another program, a request to stop stops this process
    // at once, as it does that program; otherwise it waits for the back end.
    void setStopsAtOnce(bool atOnce);

    // Writes the reset bytes and restores the shell's mode; safe inside a signal handler.
    void restoreTerminal() const noexcept;

  private:
    void take(int signal, void (*handler)(int), int flags);

    int terminalFd_;
    bool hasShellMode_;
    termios shellMode_{};
    std::array<char, 512> resetBytes_{};
    std::atomic<std::size_t> resetLength_{0};
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> resized_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> continued_{false};
    // By signal number: the disposition before the guard, and whether the guard took it.
    std::array<struct sigaction, NSIG> previous_{};
    std::array<bool, NSIG> taken_{};

    static void onEndingSignal(int signal);
    static void onWakingSignal(int signal);
};

} // namespace ui::terminal
