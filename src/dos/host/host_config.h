#pragma once

#include "dos/host/drive_map.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dos::host {

// Everything the host layer takes from the environment, read in one place so that tests
// can build one by hand.
struct HostConfig {
    DriveMap drives = DriveMap::hostRootAsC();   // QUORV_DRIVES
    char bootDrive = 'C';                        // QUORV_BOOT_DRIVE
    std::optional<std::string> comspec;          // COMSPEC: the command interpreter
    std::optional<std::string> shell;            // SHELL: the interactive shell without one
    std::optional<std::string> biosDataAreaFile; // QUORV_BDA
};

// Builds the configuration from a lookup of variables (none for an unset one; an empty
// value counts as unset). Throws std::invalid_argument, naming the variable, for a
// malformed drive map or a boot drive that is not a letter (a colon may follow it).
HostConfig hostConfigFrom(const std::function<std::optional<std::string>(const char*)>& variable);

// The configuration of this process: its environment, with every drive root that exists
// resolved to its physical path, so that it matches the current directory as the host
// reports it.
HostConfig hostConfigFromEnvironment();

} // namespace dos::host
