#pragma once

#include "store/program_state.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

// The demo drive's menu and start-up files, which `make run` lays out and the README's
// pictures show.

struct Entry {
    std::string description;
    char menu;
    std::string menuTitle;
    std::string program;
    std::string path;
    std::string parameters;
};

// The entries, in three menus, each running the first of its candidate programs for which
// `installed` holds.
std::vector<Entry> entries(const std::function<bool(const std::string& program)>& installed);

// Writes the header (the first entry's menu current) and the entries into the menu file
// that `state` opens.
void writeMenuFile(store::ProgramState& state, const std::vector<Entry>& entries);

inline constexpr std::string_view kAutoexec =
    "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\BIN;C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n";
inline constexpr std::string_view kConfig =
    "FILES=30\r\nBUFFERS=20\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n";

} // namespace demo
