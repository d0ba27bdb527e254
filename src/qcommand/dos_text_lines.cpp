#include "qcommand/dos_text_lines.h"

namespace dos::qcommand {

std::vector<std::string> dosTextLines(std::string_view contents) {
    contents = contents.substr(0, contents.find('\x1A'));
    std::vector<std::string> lines;
    while (!contents.empty()) {
        const auto end = contents.find_first_of("\r\n");
        lines.emplace_back(contents.substr(0, end));
        if (end == std::string_view::npos)
            break;
        const bool crLf = contents.compare(end, 2, "\r\n") == 0;
        contents.remove_prefix(end + (crLf ? 2 : 1));
    }
    return lines;
}

} // namespace dos::qcommand
