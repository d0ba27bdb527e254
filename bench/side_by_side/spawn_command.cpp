#include "spawn_command.h"

#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <unistd.h>

namespace bench {
namespace {

// This process's environment with the command's settings over it.
std::vector<std::string> environmentOf(const Command& command) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        variables[text.substr(0, equals)] = text;
    }
    for (const std::string& entry : command.environment) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos)
            variables.erase(entry);
        else
            variables[entry.substr(0, equals)] = entry;
    }
    std::vector<std::string> all;
    all.reserve(variables.size());
    for (auto& [name, entry] : variables)
        all.push_back(std::move(entry));
    return all;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void check(int error, const char* what) {
    if (error != 0)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
}

} // namespace

pid_t spawn(const Command& command, const std::string& terminal) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    check(posix_spawnattr_init(&attributes), "posix_spawnattr_init");
    if (!terminal.empty()) {
        // A new session first: the terminal opened then, without O_NOCTTY, becomes its
        // controlling terminal.
        check(posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID), "setflags");
        check(posix_spawn_file_actions_addopen(&actions, 0, terminal.c_str(), O_RDWR, 0),
              "addopen");
        check(posix_spawn_file_actions_adddup2(&actions, 0, 1), "adddup2");
        check(posix_spawn_file_actions_adddup2(&actions, 0, 2), "adddup2");
    }
    if (!command.directory.empty())
        check(posix_spawn_file_actions_addchdir_np(&actions, command.directory.c_str()),
              "addchdir");
    std::vector<std::string> argv = command.argv;
    std::vector<std::string> environment = environmentOf(command);
    const auto argvPointers = pointersTo(argv);
    const auto environmentPointers = pointersTo(environment);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argvPointers[0], &actions, &attributes,
                                   argvPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    check(error, ("cannot start " + command.argv.front()).c_str());
    return pid;
}

} // namespace bench
