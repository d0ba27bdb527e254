#pragma once

#include "app/starter_menu.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

// The demo drive's menu and start-up files, which `make run` lays out and the README's
// pictures show.

// The entries, in three menus, each running the first of its candidate programs for which
// `installed` holds; app::menuFileBytes makes the menu file of them.
std::vector<app::MenuEntry>
entries(const std::function<bool(const std::string& program)>& installed);

inline constexpr std::string_view kAutoexec =
    "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\BIN;C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n";
inline constexpr std::string_view kConfig =
    "FILES=30\r\nBUFFERS=20\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n";

} // namespace demo
