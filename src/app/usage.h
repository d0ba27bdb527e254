#pragma once

#include <string_view>

namespace app {

// What `quorv --help` prints: how the program is used, its keys and the environment of the
// host layer.
extern const std::string_view kUsage;
extern const std::string_view kVersion;

} // namespace app
