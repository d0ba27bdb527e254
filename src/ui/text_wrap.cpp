#include "ui/text_wrap.h"

namespace ui {

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (text.size() > width && width > 0) {
        const std::size_t space = text.rfind(' ', width);
        const bool atSpace = space != std::string_view::npos && space > 0;
        const std::size_t cut = atSpace ? space : width;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(atSpace ? cut + 1 : cut);
    }
    lines.emplace_back(text);
    return lines;
}

} // namespace ui
