#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

// The lines of a batch file's contents: a line ends at CR LF, at CR or at LF, and the DOS
// end-of-file mark (Ctrl-Z, 1Ah) ends the file. A last line without a line end counts.
std::vector<std::string> batchLines(std::string_view contents);

} // namespace dos::qcommand
