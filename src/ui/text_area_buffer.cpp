#include "ui/text_area_buffer.h"

#include <algorithm>
#include <cstring>

namespace ui {

TextAreaBuffer::TextAreaBuffer(std::string bytes) : bytes_(std::move(bytes)) {
    findLines();
}

std::size_t TextAreaBuffer::lineEnd(int line) const {
    return line + 1 < lineCount() ? lineStarts_[line + 1] - 2 : bytes_.size();
}

int TextAreaBuffer::lineOf(std::size_t position) const {
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(next - lineStarts_.begin()) - 1;
}

bool TextAreaBuffer::insideLineBreak(std::size_t position) const {
    return position > 0 && position < bytes_.size() && bytes_[position - 1] == '\r' &&
           bytes_[position] == '\n';
}

int TextAreaBuffer::columnOf(std::size_t position) const {
    return lineWidth(lineStart(lineOf(position)), position);
}

std::size_t TextAreaBuffer::positionAt(int line, int column) const {
    const std::size_t start = lineStart(line), end = lineEnd(line);
    if (std::memchr(bytes_.data() + start, '\t', end - start) == nullptr)
        return std::min(start + static_cast<std::size_t>(std::max(0, column)), end);
    int at = 0;
    for (std::size_t p = start; p < end; ++p) {
        at += cellsOf(bytes_[p], at);
        if (at > column)
            return p;
    }
    return end;
}

void TextAreaBuffer::replace(std::size_t from, std::size_t to, std::string_view with) {
    bytes_.replace(from, to - from, with);
    findLines();
}

int TextAreaBuffer::lineWidth(std::size_t from, std::size_t to) const {
    // Most lines hold no tab: their width is their length, found without a walk.
    const char* start = bytes_.data() + from;
    if (std::memchr(start, '\t', to - from) == nullptr)
        return static_cast<int>(to - from);
    int width = 0;
    for (std::size_t p = from; p < to; ++p)
        width += cellsOf(bytes_[p], width);
    return width;
}

void TextAreaBuffer::findLines() {
    lineStarts_.assign(1, 0);
    widest_ = 0;
    const char* data = bytes_.data();
    std::size_t from = 0;
    // A CR LF pair is found from its LF: memchr keeps this fast on the longest text.
    for (std::size_t search = 0; search < bytes_.size();) {
        const void* hit = std::memchr(data + search, '\n', bytes_.size() - search);
        if (hit == nullptr)
            break;
        const std::size_t lf = static_cast<const char*>(hit) - data;
        search = lf + 1;
        if (lf == 0 || data[lf - 1] != '\r')
            continue;
        widest_ = std::max(widest_, lineWidth(from, lf - 1));
        from = lf + 1;
        lineStarts_.push_back(from);
    }
    widest_ = std::max(widest_, lineWidth(from, bytes_.size()));
}

} // namespace ui
