#pragma once

#include "dos/host/dos_path.h"
#include "qcommand/setup.h"

#include <ostream>

namespace dos::qcommand {

// One session of the menu, as the command interpreter of a DOS machine gives it: a fresh
// BIOS data area (QUORV_BDA) for the session's programs, the menu started, and then, each
// time the command it carried out has ended, the next line typed into the keyboard buffer
// carried out, until no key is waiting. A hang-up, a request to terminate or Ctrl+C between
// programs ends it once the command it came during has ended, with the area file removed;
// so does a yes to "Terminate batch job (Y/N)?". The exit code is that of the last command.
int runSession(Setup setup, host::WorkingDirectories start, std::ostream& console);

} // namespace dos::qcommand
