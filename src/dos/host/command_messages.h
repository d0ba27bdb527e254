#pragma once

#include <string_view>

namespace dos::host {

// What the DOS command interpreter prints for a bad line, word for word as DOS prints it;
// the built-in copy and qcommand print the same texts.
inline constexpr std::string_view kInvalidDrive = "Invalid drive specification";
inline constexpr std::string_view kFileCreationError = "File creation error";

} // namespace dos::host
