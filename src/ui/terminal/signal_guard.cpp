#include "ui/terminal/signal_guard.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace ui::terminal {
namespace {

// The armed guard, for the handlers: the one piece of process-wide state, because signal
// dispositions are process-wide.
std::atomic<SignalGuard*> armedGuard{nullptr};
static_assert(std::atomic<SignalGuard*>::is_always_lock_free);
static_assert(std::atomic<std::size_t>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// Whether the default action of a signal ends the process (with or without a core dump):
// every signal but those that cannot be caught, those ignored by default, and the stops and
// the continue of job control.
bool endsTheProcessByDefault(int signal) {
    switch (signal) {
    case SIGKILL:
    case SIGSTOP:
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
        return false;
    default:
        return true;
    }
}

void writeAll(int fd, const char* bytes, std::size_t length) noexcept {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void makePipe(int fds[2]) {
    if (::pipe(fds) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    for (int i = 0; i < 2; ++i) {
        ::fcntl(fds[i], F_SETFL, ::fcntl(fds[i], F_GETFL) | O_NONBLOCK);
        ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
    }
}

} // namespace

SignalGuard::SignalGuard(int terminalFd, const termios* shellMode)
    : terminalFd_(terminalFd), hasShellMode_(shellMode != nullptr) {
    if (shellMode)
        shellMode_ = *shellMode;
    SignalGuard* none = nullptr;
    if (!armedGuard.compare_exchange_strong(none, this))
        throw std::logic_error("the terminal is already in use by another back end");
    try {
        makePipe(wakePipe_);
    } catch (...) {
        armedGuard = nullptr;
        throw;
    }
    // The handlers go in with every signal held, so that a signal ignored before, whose
    // disposition each take learns only as it replaces it, is ignored again before any can
    // arrive: one call a signal instead of a look and a change.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    // A resize or a stop must not break off a read or write of the terminal half done.
    take(SIGWINCH, &SignalGuard::onWakingSignal, SA_RESTART);
    take(SIGTSTP, &SignalGuard::onWakingSignal, SA_RESTART);
    take(SIGCONT, &SignalGuard::onWakingSignal, SA_RESTART);
    for (int signal = 1; signal < NSIG; ++signal)
        if (endsTheProcessByDefault(signal))
            take(signal, &SignalGuard::onEndingSignal, 0);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

SignalGuard::~SignalGuard() {
    for (int signal = 1; signal < NSIG; ++signal)
        if (taken_[signal])
            ::sigaction(signal, &previous_[signal], nullptr);
    armedGuard = nullptr;
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

// With the signals held (see the constructor).
void SignalGuard::take(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    // Some numbers are the C library's own (the threads' signals), and sigaction refuses them.
    if (::sigaction(signal, &action, &previous_[signal]) != 0)
        return;
    if (signal != SIGWINCH && signal != SIGCONT && previous_[signal].sa_handler == SIG_IGN) {
        ::sigaction(signal, &previous_[signal], nullptr); // and one held meanwhile is dropped
        return;
    }
    taken_[signal] = true;
}

void SignalGuard::setResetBytes(std::string_view bytes) {
    resetLength_ = 0; // a handler running meanwhile writes nothing half-copied
    const std::size_t length = std::min(bytes.size(), resetBytes_.size());
    std::copy_n(bytes.begin(), length, resetBytes_.begin());
    resetLength_ = length;
}

SignalGuard::Wakes SignalGuard::takeWakes() {
    char drain[64];
    while (::read(wakePipe_[0], drain, sizeof drain) > 0) {
    }
    return {resized_.exchange(false), stopRequested_.exchange(false), continued_.exchange(false)};
}

void SignalGuard::setStopsAtOnce(bool atOnce) {
    if (!taken_[SIGTSTP])
        return;
    struct sigaction action {};
    action.sa_handler = atOnce ? SIG_DFL : &SignalGuard::onWakingSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTSTP, &action, nullptr);
}

void SignalGuard::restoreTerminal() const noexcept {
    writeAll(terminalFd_, resetBytes_.data(), resetLength_);
    if (hasShellMode_)
        ::tcsetattr(terminalFd_, TCSANOW, &shellMode_); // TCSANOW: typed-ahead keys survive
}

void SignalGuard::onWakingSignal(int signal) {
    const int savedErrno = errno;
    if (SignalGuard* guard = armedGuard.load()) {
        (signal == SIGTSTP   ? guard->stopRequested_
         : signal == SIGCONT ? guard->continued_
                             : guard->resized_) = true;
        const char wake = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(guard->wakePipe_[1], &wake, 1);
    }
    errno = savedErrno;
}

void SignalGuard::onEndingSignal(int signal) {
    const int savedErrno = errno;
    SignalGuard* guard = armedGuard.load();
    // Only the first ending signal restores: one that comes during the restore must not
    // write the reset bytes twice.
    if (guard && armedGuard.compare_exchange_strong(guard, nullptr))
        guard->restoreTerminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    errno = savedErrno;
}

} // namespace ui::terminal
