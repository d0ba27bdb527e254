#pragma once

#include "dos/host/drive_map.h"
#include "dos/host/host_config.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

// What the command interpreter takes from the environment it was started in, all read here.
struct Setup {
    host::DriveMap drives;                // as the host layer reads QUORV_DRIVES
    std::vector<std::string> searchPath;  // the absolute directories of PATH, in order
    std::string menuProgram;              // what QUORV starts (see setupFrom)
    std::string temporaryDirectory;       // TMPDIR, else /tmp
    std::vector<std::string> environment; // "NAME=value" entries handed on to every program
};

// The setup for `environment` ("NAME=value" entries, as environ holds them), this program's
// own executable and the drives. QUORV is the `quorv` of the same installation (or build
// tree), found from that executable, unless QCOMMAND_MENU names another program, as tests
// do to stand in a menu of their own.
Setup setupFrom(std::vector<std::string> environment, std::string_view ownExecutable,
                host::DriveMap drives);

// The variables that name a session's BIOS data area, which the host layer reads.
using host::kBiosDataAreaIdentityVariable;
using host::kBiosDataAreaVariable;

// TMPDIR, else /tmp: where a session keeps its BIOS data area.
std::string temporaryDirectoryOf(const std::vector<std::string>& environment);
// The area QUORV_BDA names, if any.
std::optional<std::string_view> biosDataAreaOf(const std::vector<std::string>& environment);

// The environment with QUORV_BDA naming `path` and QUORV_BDA_ID its `identity`, in place of
// any they held.
std::vector<std::string> withBiosDataArea(std::vector<std::string> environment,
                                          std::string_view path, std::string_view identity);

} // namespace dos::qcommand
