#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dos::qcommand {

// A program the command interpreter starts and waits for.
struct ChildProgram {
    std::string path;                   // the host executable
    std::vector<std::string> arguments; // as the program sees them, its own name first
    std::string directory;              // the host directory it runs in
    int standardOutput = -1;            // an open descriptor for its output; -1: the console
};

struct ChildOutcome {
    enum class Failure { DirectoryUnusable, NotStartable };
    std::optional<Failure> failure; // set when the program never ran
    int exitCode = 0;               // its exit code, or 128 + the signal that ended it
};

// Runs the program as a child process (fork and exec, no shell in between) with the given
// environment and waits for it. The child gets the terminal as it is and the default
// handling of Ctrl+C and Ctrl+\; meanwhile this process ignores them, as shells do, so they
// reach the child alone. Throws std::system_error when no process can be made.
ChildOutcome runChild(const ChildProgram& program, const std::vector<std::string>& environment);

} // namespace dos::qcommand
