#pragma once

#include "dos/host/dos_path.h"
#include "dos/host/operation.h"
#include "text/run_time_error.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace dos::host {

// The one command line the system has the command interpreter carry out itself:
// "copy A B", optionally followed by ">Nul" (spaces allowed around ">", letter case
// ignored) to discard the copy's messages.
struct CopyCommand {
    std::string source;
    std::string target;
    bool messagesDiscarded = false;
    friend bool operator==(const CopyCommand&, const CopyCommand&) = default;
};

// None for any other line (another command, switches, a third name, another redirection).
std::optional<CopyCommand> parseCopyCommand(std::string_view line);

// Why a copy was not made: COPY's words for it, and the run-time error it stands for.
struct CopyFailure {
    std::string message;
    text::ErrorCode code;
};

// Copies one file byte for byte as COPY does, a target that is a directory receiving the
// file under the source's name, and writes COPY's messages (one line each, in UTF-8 for
// the host's terminal) to `messages` unless they are discarded. The source is read only from
// its drive (not through a link that leaves it) and only when it is a regular file. The copy is
// written as a work file and put in place (see work_file.h), so that the target holds its
// old bytes or all the new ones whatever happens, and it takes the source's permission bits (but
// for the read-only mark, the owner's write bit, which COPY does not carry over).
// Failures are reported as COPY reports them, never raised. None when the file was copied.
// `injected` makes the target's open, writes and close fail in tests.
std::optional<CopyFailure> carryOutCopy(const CopyCommand& command,
                                        const WorkingDirectories& directories,
                                        const DriveMap& drives, std::ostream& messages,
                                        const InjectedFailure& injected = {});

} // namespace dos::host
