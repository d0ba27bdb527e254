#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace dos::host {

// The command-line conventions both programs of the system keep as host programs.

// The name the user ran the program by (the last part of argv[0]), which its messages are
// signed with, as a terminal may show it (text::shownOnTerminal); `fallback` when there is none.
std::string programName(int argc, char** argv, std::string_view fallback);

// The one-line message of a program that cannot start, "quorv: MESSAGE", the message (which
// may carry an environment value or a host name) as a terminal may show it.
void reportStartFailure(std::ostream& out, std::string_view name, std::string_view message);

// The one-line refusal of an argument the program does not take, and where to read what it
// takes; returns the exit code for a bad command line, 2.
int refuseArgument(std::ostream& out, std::string_view name, std::string_view argument);

} // namespace dos::host
