#pragma once

#include "ui/terminal/terminal_backend.h"

#include <string_view>

namespace app {

// Runs the menu on `terminal`, as the start checked it, until it ends; returns the process's
// exit code. A message that the program cannot run is signed with `name`, the name it was
// started by.
int runProgram(std::string_view name, ui::ProgramTerminal terminal);

} // namespace app
