#pragma once

#include <string>
#include <vector>

namespace dos::host {

// Runs a host program (a name without "/" is looked up on PATH) as a child with the terminal as it
// is and waits for it to end; the arguments after the program's own name are passed as they are,
// with no shell between. While the child runs, the interrupt and quit keys reach only the child, as
// with a shell. Raises the run-time error for a program that cannot be started; its exit status is
// its own business.
void runChildProcess(const std::string& program, const std::vector<std::string>& arguments);

} // namespace dos::host
