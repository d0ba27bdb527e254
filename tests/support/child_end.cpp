#include "support/child_end.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace support {
namespace {

using Clock = std::chrono::steady_clock;

int reaped(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Whether the child behind `pidfd` ends before `deadline`.
bool endsBefore(int pidfd, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::max(deadline - Clock::now(), Clock::duration::zero()));
        const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                               static_cast<long>(left.count() % 1'000'000'000)};
        pollfd ended{pidfd, POLLIN, 0};
        const int ready = ::ppoll(&ended, 1, &timeout, nullptr);
        if (ready >= 0)
            return ready == 1;
        if (errno != EINTR)
            throw std::system_error(errno, std::system_category(), "ppoll");
    }
}

} // namespace

int pidfdOf(pid_t pid) {
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        throw std::system_error(errno, std::system_category(), "pidfd_open");
    return pidfd;
}

std::optional<int> statusWithin(pid_t pid, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    int pidfd = -1;
    bool ended = false;
    try {
        pidfd = pidfdOf(pid);
        ended = endsBefore(pidfd, deadline);
    } catch (...) {
        if (pidfd >= 0)
            ::close(pidfd);
        ::kill(pid, SIGKILL);
        reaped(pid);
        throw;
    }
    ::close(pidfd);
    if (!ended)
        ::kill(pid, SIGKILL);
    const int status = reaped(pid);
    return ended ? std::optional(status) : std::nullopt;
}

} // namespace support
