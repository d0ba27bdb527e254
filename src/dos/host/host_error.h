#pragma once

#include "text/run_time_error.h"

namespace dos::host {

// The run-time error a failed host call stands for: the one table from errno values to the
// system's errors. ENOENT means the file itself is missing: missing directories are found
// while a name is resolved, before any call on the file.
text::ErrorCode errorCodeFor(int errnoValue);

// Raises the error for an errno value.
[[noreturn]] void raiseHostError(int errnoValue);

} // namespace dos::host
