#pragma once

#include "dos/host/dos_path.h"
#include "dos/host/drive_map.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

struct FoundProgram {
    std::string hostPath;
    bool isBatchFile = false; // carried out line by line instead of started
    friend bool operator==(const FoundProgram&, const FoundProgram&) = default;
};

// Where a program name typed in a command line leads, as DOS looks for it: a name with a
// drive or a directory is looked for there only; a bare name in the current directory, then
// in each directory of the host's search path. In each directory the name is tried as
// written, then with .COM, .EXE and .BAT appended when it has no extension, letter case
// ignored. A .BAT file is a batch file; anything else must be a host executable.
// None when nothing is found (or the name cannot be a file name at all).
std::optional<FoundProgram> findProgram(std::string_view name,
                                        const host::WorkingDirectories& directories,
                                        const host::DriveMap& drives,
                                        const std::vector<std::string>& searchPath);

} // namespace dos::qcommand
