#pragma once

#include "text/run_time_error.h"

#include <functional>
#include <ostream>

namespace dos::host {

inline constexpr int kRunTimeErrorExitCode = 255;

// The report that ends the program after a run-time error, once the caller has given the
// screen back: the error's standard message and the module it occurred in ("File not found
// in module MENUWIN"), then "Press any key to return to system", as DOS showed them; below
// them, what failed on the host when the error knows it, for a user of the host
// ("C:\MENU\MNUCNF.DAT (/home/ann/dos/MENU/MNUCNF.DAT): Is a directory"). Waits for a key
// and gives the exit code, 255.
int reportRunTimeError(const text::RunTimeError& error, std::ostream& out,
                       const std::function<void()>& waitForKey);

// The same on the process's terminal, reading one key raw from it; without a terminal the
// report goes to the standard error stream and nothing waits.
int reportRunTimeError(const text::RunTimeError& error);

} // namespace dos::host
