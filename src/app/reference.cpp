#include "app/reference.h"

namespace app {
namespace {

constexpr KeyRow kKeys[] = {
    {"main list", "Up, Down, PgUp, PgDn, Home, End", "move the selection"},
    {"main list", "Enter, double click", "run the selected program"},
    {"main list", "Alt+1 ... Alt+9", "change to menu 1 ... 9"},
    {"main list", "Ctrl+F or F7",
     "find: the next entry from the selected one on, round to the first, whose description "
     "holds the text asked for, letter case ignored; Esc or no text leaves the selection"},
    {"main list", "Ctrl+G or Shift+F7", "find the next entry with the same text"},
    {"main list", "a, e", "the maintenance window, to add an entry or to change the selected one"},
    {"main list", "d", "deletes the selected entry, once OK is chosen"},
    {"main list", "Alt+H or F1", "the key help panel; Esc or a click on \"ESC\" closes it"},
    {"main window, help panel", "Esc", "closes the help panel"},
    {"main window", "Ctrl+O",
     "shows the terminal as the last program left it, its output and all, until a key is "
     "pressed"},
    {"every window", "F10 or F9",
     "the menu bar (F9 for terminals that keep F10 for themselves): Left/Right between titles, "
     "Down or Enter opens, Up/Down move, Right opens a sub-menu and Left closes it, Enter or "
     "the marked letter chooses, Esc closes one level"},
    {"every window", "Ctrl+Z",
     "stops the menu and its session, the shell's prompt back as from any full-screen program; "
     "`fg` draws the menu again"},
    {"every window", "F8",
     "the window's control-box menu; Enter or C chooses Close, Esc leaves it"},
    {"forms", "Tab, Shift+Tab", "next, previous field"},
    {"text boxes", "Shift+arrows, Shift+Home/End", "select"},
    {"multi-line text box", "Shift+Del, Ctrl+Ins, Shift+Ins",
     "cut, copy, paste (inside the program)"},
    {"multi-line text box", "Ins", "insert or overwrite"},
    {"multi-line text box", "Ctrl+Home, Ctrl+End, PgUp, PgDn", "start, end, a page up or down"},
    {"maintenance window", "PgDn, PgUp",
     "the next, the previous entry of the file, whatever its menu"},
    {"maintenance window", "Alt+H", "what the field holds"},
    {"maintenance window", "Alt+Home", "empty fields, to add an entry"},
    {"maintenance window", "Esc", "leaves; the main list then shows what was added or changed"},
    {"start-up file editor", "Esc", "leaves without saving"},
    {"message boxes", "Enter, Esc, Tab",
     "the focused button (OK first), Cancel (OK in a box with OK alone), next button"},
};

constexpr VariableRow kEnvironment[] = {
    {"QUORV_DRIVES", "DOS drives as host directories, `C=/home/ann/dos;D=/mnt/data`",
     "drive C is `/`, and drive M the user's own menu directory"},
    {"XDG_DATA_HOME", "the user's own menu directory is `$XDG_DATA_HOME/quorv`",
     "`$HOME/.local/share/quorv`; with no absolute `HOME` either, the menu is the one in the "
     "directory `quorv` is started in"},
    {"QUORV_BOOT_DRIVE",
     "the boot drive letter (whose `AUTOEXEC.BAT` and `CONFIG.SYS` the editor opens)", "`C`"},
    {"COMSPEC", "the command interpreter of the DOS shell and of the editor's backup copy",
     "the DOS shell runs `$SHELL`, else `/bin/sh`; the copy is carried out by the host layer "
     "itself"},
    {"QUORV_BDA", "the file that holds the BIOS data area of a session; `qcommand` sets it",
     "`quorv` makes itself a `qcommand` session and runs inside it"},
    {"QUORV_BDA_ID",
     "which file `QUORV_BDA` is (its device, inode, generation and time of birth), the only one "
     "the menu writes there; `qcommand` sets it",
     "the menu makes the `QUORV_BDA` file itself and refuses one that stands there already"},
    {"ESCDELAY",
     "how many milliseconds Esc waits for the rest of a key's sequence, as in ncurses "
     "programs; a longer wait lets Esc then a digit stand for Alt+digit",
     "25"},
    {"QUORV_PALETTE",
     "`pc`: the PC's own colours (light grey #AAAAAA) wherever the terminal has 256 colours or "
     "direct colour, `NO_COLOR` or not; `terminal`: the terminal's own sixteen colours",
     "as `pc`, but no colour with `NO_COLOR`"},
    {"NO_COLOR", "set and not empty: no colour, the screen in bold and reverse video alone",
     "colours"},
    {"COLORTERM",
     "`truecolor` or `24bit`: the terminal takes direct colour, and the PC's colours are sent "
     "exactly",
     "on 256 colours the nearest of them"},
    {"LANG",
     "the locale, unless `LC_ALL` or `LC_CTYPE` names another: in a UTF-8 one the screen is "
     "drawn in UTF-8, in any other in ASCII with the terminal's line drawing",
     "the C locale: ASCII"},
};

} // namespace

std::span<const KeyRow> keyTable() {
    return kKeys;
}

std::span<const VariableRow> environmentTable() {
    return kEnvironment;
}

} // namespace app
