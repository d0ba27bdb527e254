#include "app/usage.h"

namespace app {

const std::string_view kVersion = "Quorvanta " QUORV_VERSION "\n";

const std::string_view kUsage = R"(Usage: quorv [--help | --version]

Quorvanta, a program menu. Started in a directory, it lists the programs of the current
menu kept in MNUCNF.DAT there (created empty when missing). Enter or a double click runs the
selected program in its own directory; afterwards the menu comes back.

Keys of the main list:
  Up, Down, PgUp, PgDn, Home, End   move the selection
  Enter                             run the selected program
  Alt+1 ... Alt+9                   change to menu 1 ... 9
  Alt+H                             the key help panel (Esc closes it)
  F10 or F9                         the menu bar (Left, Right, Down, Enter, Esc)
  F8                                the window's control-box menu (Close)
  Tab, Shift+Tab                    the next or previous field of a form

Environment:
  QUORV_DRIVES      DOS drives as host directories, e.g. C=/home/ann/dos;D=/mnt/data
                    (unset: drive C is /)
  QUORV_BOOT_DRIVE  the boot drive letter, whose AUTOEXEC.BAT and CONFIG.SYS are edited
                    (unset: C)
  COMSPEC           the command interpreter for the DOS shell (unset: $SHELL, else /bin/sh)
  QUORV_BDA         the BIOS data area file of a session; set by qcommand, which quorv
                    starts by itself when it is unset
)";

} // namespace app
