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

// For quorv started from a shell, which is then this session itself: the session is set up
// (refusing what runSession would refuse) and its BIOS data area made, then this process
// forks. The child returns none at once, with QUORV_BDA naming the area, and goes on to be
// the menu, so that the menu comes up without waiting for another program to start; this
// process is the session around it, as runSession is around the menu it starts
// (`sessionProgram`, the qcommand of the installation, places the quorv that later menus of
// the session are), and returns the session's exit code once it has ended, or 1 after a
// message to `errors` signed `name` when it could not be made.
std::optional<int> runSessionAroundThisMenu(const std::string& sessionProgram,
                                            const std::string& name, std::ostream& console,
                                            std::ostream& errors);

} // namespace dos::qcommand
