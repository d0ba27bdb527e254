#pragma once

#include "dos/host/dos_path.h"
#include "qcommand/setup.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace dos::qcommand {

// The drive and directory a session or a command line starts on: the current host
// directory's. Throws std::runtime_error saying so when it is on no drive.
host::WorkingDirectories startingDirectories(const host::DriveMap& drives);

// One session of the menu, as the command interpreter of a DOS machine gives it: a fresh
// BIOS data area (QUORV_BDA) for the session's programs, the menu started, and then, each
// time the command it carried out has ended, the next line typed into the keyboard buffer
// carried out, until no key is waiting. A hang-up, a request to terminate or Ctrl+C between
// programs ends it once the command it came during has ended, with the area file removed;
// so does a yes to "Terminate batch job (Y/N)?". The exit code is that of the last command.
int runSession(Setup setup, host::WorkingDirectories start, std::ostream& console);

// The same session taken over from quorv started from a shell, which made the area file
// (QUORV_BDA) and runs as this process's child `menu` (see handOverToSession).
int continueSession(Setup setup, host::WorkingDirectories start, std::ostream& console, pid_t menu);

// When the session taken over cannot go on: the menu is let finish, and its area removed.
void endWithoutSession(pid_t menu);

// For quorv started from a shell: makes the session's BIOS data area and forks. The child
// returns at once, with QUORV_BDA naming the area, and goes on to be the menu; this process
// becomes the session around it (the program `sessionProgram`, named `name`), so that the
// menu comes up without waiting for two more programs to start. Returns in the child, or
// with a message when the session cannot be made.
std::optional<std::string> handOverToSession(const std::string& sessionProgram,
                                             const std::string& name);

// The argument with which handOverToSession tells the session which child is its menu.
inline constexpr std::string_view kRunningMenuArgument = "--running-menu";

} // namespace dos::qcommand
