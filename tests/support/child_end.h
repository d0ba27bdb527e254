#pragma once

#include <chrono>
#include <optional>
#include <sys/types.h>

namespace support {

// A descriptor that turns readable once the child `pid` has ended, to poll beside others;
// throws std::system_error when the kernel gives none.
int pidfdOf(pid_t pid);

// Waits at most `limit` for the child `pid` to end and reaps it: its wait status, or none when
// it was still running at the limit and had to be killed. Throws std::system_error when the
// child cannot be watched, once it has been killed and reaped.
std::optional<int> statusWithin(pid_t pid, std::chrono::steady_clock::duration limit);

} // namespace support
