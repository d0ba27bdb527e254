#pragma once

#include "dos/host/drive_map.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dos::host {

// The drive of the user's own menu directory while QUORV_DRIVES is unset: a drive of its own,
// so that the names under it are DOS names, whatever the directories above it are called.
inline constexpr char kUserMenuDrive = 'M';

// The variables that name a session's BIOS data area to its programs: the file, and which file
// it is (its identity, so that the menu writes no other file that takes its name).
inline constexpr char kBiosDataAreaVariable[] = "QUORV_BDA";
inline constexpr char kBiosDataAreaIdentityVariable[] = "QUORV_BDA_ID";

// Everything the host layer takes from the environment, read in one place so that tests
// can build one by hand.
struct HostConfig {
    DriveMap drives = DriveMap::hostRootAsC(); // QUORV_DRIVES
    // Without QUORV_DRIVES: the drive map holds the user's own menu directory,
    // $XDG_DATA_HOME/quorv, else $HOME/.local/share/quorv (not without either), as drive
    // kUserMenuDrive beside C at the host's root.
    bool hasUserMenuDrive = false;
    char bootDrive = 'C';                        // QUORV_BOOT_DRIVE
    std::optional<std::string> comspec;          // COMSPEC: the command interpreter
    std::optional<std::string> shell;            // SHELL: the interactive shell without one
    std::optional<std::string> biosDataAreaFile; // QUORV_BDA
    // QUORV_BDA_ID: which file the session made there (see fileIdentity).
    std::optional<std::string> biosDataAreaIdentity;
};

// Builds the configuration from a lookup of variables (none for an unset one; an empty
// value counts as unset, and so does a relative XDG_DATA_HOME, as the XDG base directories
// have it). Throws std::invalid_argument, naming the variable, for a
// malformed drive map or a boot drive that is not a letter (a colon may follow it).
HostConfig hostConfigFrom(const std::function<std::optional<std::string>(const char*)>& variable);

// The configuration of this process: its environment, with every drive root that exists
// resolved to its physical path, so that it matches the current directory as the host
// reports it.
HostConfig hostConfigFromEnvironment();

} // namespace dos::host
