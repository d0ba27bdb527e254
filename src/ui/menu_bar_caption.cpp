#include "ui/menu_bar_caption.h"

#include "text/cp850.h"

namespace ui {

namespace {

// Walks the caption as it shows: `visit(byte, isAccessKey)` for each character drawn.
template <class Visit> void forEachShown(std::string_view caption, Visit visit) {
    bool keyFound = false;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            const bool isKey = caption[i] != '&' && !keyFound;
            keyFound = keyFound || isKey;
            visit(static_cast<std::uint8_t>(caption[i]), isKey);
        } else {
            visit(static_cast<std::uint8_t>(caption[i]), false);
        }
    }
}

} // namespace

std::optional<std::uint8_t> accessKeyOf(std::string_view caption) {
    std::optional<std::uint8_t> found;
    forEachShown(caption, [&](std::uint8_t ch, bool isKey) {
        if (isKey)
            found = text::upperCase(ch);
    });
    return found;
}

int captionWidth(std::string_view caption) {
    int width = 0;
    forEachShown(caption, [&](std::uint8_t, bool) { ++width; });
    return width;
}

void drawCaption(Canvas& canvas, int x, int y, std::string_view caption, std::uint8_t attr,
                 std::uint8_t keyAttr) {
    forEachShown(caption, [&](std::uint8_t ch, bool isKey) {
        canvas.put(x++, y, ch, isKey ? keyAttr : attr);
    });
}

} // namespace ui
