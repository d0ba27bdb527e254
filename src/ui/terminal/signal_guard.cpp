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
        makePipe(resizePipe_);
    } catch (...) {
        armedGuard = nullptr;
        throw;
    }
    struct sigaction action {};
    action.sa_handler = &SignalGuard::onSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        const int signal = kTakenSignals[i];
        ::sigaction(signal, nullptr, &previous_[i]);
        if (signal != SIGWINCH && previous_[i].sa_handler == SIG_IGN)
            continue;
        // A resize must not break off a read or write of the terminal half done.
        action.sa_flags = signal == SIGWINCH ? SA_RESTART : 0;
        taken_[i] = ::sigaction(signal, &action, nullptr) == 0;
    }
}

SignalGuard::~SignalGuard() {
    for (std::size_t i = 0; i < kSignalCount; ++i)
        if (taken_[i])
            ::sigaction(kTakenSignals[i], &previous_[i], nullptr);
    armedGuard = nullptr;
    ::close(resizePipe_[0]);
    ::close(resizePipe_[1]);
}

void SignalGuard::setResetBytes(std::string_view bytes) {
    resetLength_ = 0; // a handler running meanwhile writes nothing half-copied
    const std::size_t length = std::min(bytes.size(), resetBytes_.size());
    std::copy_n(bytes.begin(), length, resetBytes_.begin());
    resetLength_ = length;
}

bool SignalGuard::takeResize() {
    char drain[64];
    bool resized = false;
    while (::read(resizePipe_[0], drain, sizeof drain) > 0)
        resized = true;
    return resized;
}

void SignalGuard::restoreTerminal() const noexcept {
    writeAll(terminalFd_, resetBytes_.data(), resetLength_);
    if (hasShellMode_)
        ::tcsetattr(terminalFd_, TCSANOW, &shellMode_); // TCSANOW: typed-ahead keys survive
}

void SignalGuard::onSignal(int signal) {
    const int savedErrno = errno;
    SignalGuard* guard = armedGuard.load();
    if (signal == SIGWINCH) {
        if (guard) {
            const char wake = 1;
            [[maybe_unused]] const ssize_t ignored = ::write(guard->resizePipe_[1], &wake, 1);
        }
        errno = savedErrno;
        return;
    }
    // Only the first fatal signal restores: one that comes during the restore must not
    // write the reset bytes twice.
    if (guard && armedGuard.compare_exchange_strong(guard, nullptr))
        guard->restoreTerminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    errno = savedErrno;
}

} // namespace ui::terminal
