#pragma once

#include "text/run_time_error.h"

#include <string>
#include <string_view>

namespace dos::host {

// The run-time error a failed host call stands for: the one table from errno values to the
// system's errors. ENOENT means the file itself is missing: missing directories are found
// while a name is resolved, before any call on the file.
text::ErrorCode errorCodeFor(int errnoValue);

// Raises the error for an errno value, with the host's message for it and, when given, the
// file it concerned (see shownFile).
[[noreturn]] void raiseHostError(int errnoValue, std::string_view file = {});

// Raises "Path/File access error" for a refusal of the system's own, with `why` in the host's
// place for the report's detail line ("Is a FIFO, not a file") and the file, when given.
[[noreturn]] void refuseAccess(std::string_view why, std::string_view file = {});

// A file as a run-time error names it to the user: the DOS name (code page 850), then the
// host path in brackets once the name is resolved to one,
// "C:\MENU\MNUCNF.DAT (/home/ann/dos/MENU/MNUCNF.DAT)".
std::string shownFile(std::string_view dosName, std::string_view hostPath);

// Runs `body`; a run-time error it raises names `file`, unless it names one already.
template <typename Body> decltype(auto) namingFile(std::string_view file, Body&& body) {
    try {
        return body();
    } catch (text::RunTimeError& e) {
        e.nameFileIfUnnamed(file);
        throw;
    }
}

} // namespace dos::host
