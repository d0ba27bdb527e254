#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dos::qcommand::testing {

// Runs the program `argv` names first (a path, not looked up) with `argv` and nothing but
// `environment`, in `directory`, its input from the file `input`, its output and its errors
// to the file `output`, made anew. Waits at most `limit`: its wait status, or none when it had
// to be killed. Throws std::system_error when it cannot be started.
std::optional<int>
runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
           const std::filesystem::path& directory, const std::filesystem::path& input,
           const std::filesystem::path& output, std::chrono::steady_clock::duration limit);

} // namespace dos::qcommand::testing
