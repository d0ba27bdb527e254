#pragma once

#include <span>
#include <string_view>

namespace app {

// The program's keys and environment, written down once: `quorv --help` shows these tables,
// and quorv-docs makes the manual page's and the README's from them. Text between backquotes
// is typed or shown as it stands (`C=/home/ann/dos`).

struct KeyRow {
    std::string_view where; // the windows or controls the keys work in
    std::string_view keys;
    std::string_view action;
};

struct VariableRow {
    std::string_view name;
    std::string_view meaning;
    std::string_view unset; // what holds while the variable is unset
};

std::span<const KeyRow> keyTable();
std::span<const VariableRow> environmentTable();

} // namespace app
