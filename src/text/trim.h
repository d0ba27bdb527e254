#pragma once

#include <string_view>

namespace text {

// Trimming removes the space character (0x20) only; NUL bytes and tabs are text like any other.
std::string_view trimLeft(std::string_view text);
// Inline: every line of a find and every record of a purge is trimmed so.
inline std::string_view trimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace text
