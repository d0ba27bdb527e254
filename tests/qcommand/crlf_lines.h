#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace dos::qcommand::testing {

// A batch file's text: the lines, each ending in CR LF as DOS writes them.
inline std::string crlfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const auto line : lines)
        text.append(line).append("\r\n");
    return text;
}

} // namespace dos::qcommand::testing
