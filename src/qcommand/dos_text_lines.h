#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

// The lines of a DOS text, a batch file's above all: a line ends at CR LF, at CR or at LF,
// and the DOS end-of-file mark (Ctrl-Z, 1Ah) ends the text. A last line without a line end
// counts.
std::vector<std::string> dosTextLines(std::string_view contents);

} // namespace dos::qcommand
