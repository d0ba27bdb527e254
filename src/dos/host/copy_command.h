#pragma once

#include "dos/host/dos_path.h"
#include "dos/host/operation.h"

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

// Copies one file byte for byte as COPY does, a target that is a directory receiving the
// file under the source's name, and writes COPY's messages (one line each, in UTF-8 for
// the host's terminal) to `messages` unless they are discarded. Failures are reported as COPY
// reports them, never raised; a target left incomplete by a failure is removed. Whether a file was
// copied. `injected` makes the target's open, writes and close fail in tests.
bool carryOutCopy(const CopyCommand& command, const WorkingDirectories& directories,
                  const DriveMap& drives, std::ostream& messages,
                  const InjectedFailure& injected = {});

} // namespace dos::host
