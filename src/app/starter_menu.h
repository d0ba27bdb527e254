#pragma once

#include "dos/dos.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One entry of a new menu file, its program on drive C.
struct MenuEntry {
    std::string description;
    char menu;
    std::string menuTitle;
    std::string program;
    std::string path;
    std::string parameters;
};

// The bytes of a menu file of `entries`, in their order, after a header that makes the first
// entry's menu current, as the first Add into an empty file makes it.
std::string menuFileBytes(const std::vector<MenuEntry>& entries);

// Puts a menu file of `bytes` in the current directory, written aside and put in place in one
// step, so that it is there whole or not at all.
void writeMenuFile(dos::Dos& dos, std::string_view bytes);

// What a new user's first menu is made of.
struct StarterSettings {
    // Whether a program of that name is on the PATH.
    std::function<bool(const std::string& program)> onPath;
    std::optional<std::string> shell;  // SHELL
    std::optional<std::string> editor; // VISUAL, else EDITOR
    // Where the programs run, the user's home directory as a path on drive C ("\home\ann"), or
    // none when it has no such path that the Path field holds.
    std::optional<std::string> home;
    // Whether this program's manual page is installed beside it, for `man quorv` to find.
    bool manualInstalled = false;
};

// The first menu of a new user's own menu file: a shell, the user's editor, this program's
// manual page and a file listing, each where its program is on the PATH, so that the first
// screen already shows what a menu does.
std::vector<MenuEntry> starterEntries(const StarterSettings& settings);

// The settings of this process: its PATH, SHELL, VISUAL, EDITOR and HOME, and the manual page
// in share/man/man1 of the installation that holds the program.
StarterSettings starterSettingsOfThisProcess();

} // namespace app
