#pragma once

namespace app {

// Runs the menu on the terminal until it ends; returns the process's exit code.
int runProgram();

} // namespace app
