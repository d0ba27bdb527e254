#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace dos::host {

// A host program to start and wait for.
struct ChildProgram {
    // The host executable; a name without "/" is looked up in the directories of this
    // process's PATH, as a shell looks it up.
    std::string path;
    // As the program sees them, its own name first.
    std::vector<std::string> arguments;
    // The host directory it runs in; none: where this process is.
    std::optional<std::string> directory = std::nullopt;
    // "NAME=value" entries; none: this process's own.
    std::optional<std::vector<std::string>> environment = std::nullopt;
    // An open descriptor its output goes to; -1: the console.
    int standardOutput = -1;
    // An open descriptor its input comes from; -1: the keyboard, as this process's own.
    int standardInput = -1;
};

struct ChildOutcome {
    enum class Failure { DirectoryUnusable, NotStartable };
    std::optional<Failure> failure; // set when the program never ran
    int hostError = 0;              // with a failure: the errno value the host refused with
    int exitCode = 0;               // its exit code, or 128 + the signal that ended it
    int endedBy = 0;                // the signal that ended it, or 0
};

// Runs the program as a child process (fork and exec, no shell in between, not even for a file
// the host cannot execute) and waits for it. The child gets the terminal as it is, no signal
// blocked and the default handling of Ctrl+C and Ctrl+\; meanwhile this process ignores them
// (and holds none back for later), as shells do, so they reach the child alone. A hang-up or a
// request to terminate that reaches this process meanwhile is handed on to the child, and acts
// on this process once the child has ended: nothing is left running on its own. Throws
// std::system_error when no process can be made or waited for.
ChildOutcome runChild(const ChildProgram& program);

// Waits for a child that this process made otherwise (before it became the program it is
// now), with the signals handled as runChild handles them while its child runs.
ChildOutcome waitForChild(pid_t pid);

} // namespace dos::host
