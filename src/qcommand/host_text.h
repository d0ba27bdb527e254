#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dos::qcommand {

// Text that crosses between the DOS side and a Linux program (its arguments, the command
// line of /C, an environment variable's value, a Linux path): UTF-8 on the host, code page
// 850 here. A control character stays the control character it is (a tab is the byte 09 on
// both sides), never its code page 850 picture, which stands for the control character only
// on the screen.

// The UTF-8 of a DOS text; none when it holds a NUL, which no host string can.
std::optional<std::string> toHostText(std::string_view dosText);
// The code page 850 of a host text; none when it is not UTF-8, holds a NUL or a character
// code page 850 lacks (the pictures of the control characters included).
std::optional<std::string> fromHostText(std::string_view hostText);

} // namespace dos::qcommand
