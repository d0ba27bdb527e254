#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

struct Command {
    std::vector<std::string> argv;
    std::vector<std::string> environment; // "NAME=value" set, "NAME" unset, over this process's
    std::string directory;                // where it runs; empty: here
};

// Starts `command` (argv[0] looked up on PATH) without copying this process: the benchmark
// holds menus of millions of entries, and a fork of it costs tens of milliseconds, which would
// be timed as every program's start. With `terminal`, the name of a pseudo terminal's slave,
// the program leads a session of its own on that terminal, as a program started from a shell
// in a terminal window does. Throws std::runtime_error when it cannot be started.
pid_t spawn(const Command& command, const std::string& terminal = {});

} // namespace bench
