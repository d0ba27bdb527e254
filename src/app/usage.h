#pragma once

#include <string>
#include <string_view>

namespace app {

// What `quorv --help` prints: how the program is used, its keys and the environment of the
// host layer (the tables of app/reference.h), in lines of at most 79 columns.
std::string usage();
extern const std::string_view kVersion;

} // namespace app
