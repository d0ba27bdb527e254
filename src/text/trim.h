#pragma once

#include <string_view>

namespace text {

// Trimming removes the space character (0x20) only; NUL bytes and tabs are text like any other.
std::string_view trimLeft(std::string_view text);
std::string_view trimRight(std::string_view text);

} // namespace text
