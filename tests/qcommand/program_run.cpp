#include "qcommand/program_run.h"

#include "support/child_end.h"

#include <fcntl.h>
#include <spawn.h>
#include <system_error>

namespace dos::qcommand::testing {
namespace {

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (const auto& s : strings)
        result.push_back(const_cast<char*>(s.c_str()));
    result.push_back(nullptr);
    return result;
}

} // namespace

std::optional<int>
runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
           const std::filesystem::path& directory, const std::filesystem::path& input,
           const std::filesystem::path& output, std::chrono::steady_clock::duration limit) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv.front().c_str(), &actions, nullptr,
                                   pointers(argv).data(), pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::system_error(failed, std::system_category(), "cannot start " + argv.front());
    return support::statusWithin(pid, limit);
}

} // namespace dos::qcommand::testing
