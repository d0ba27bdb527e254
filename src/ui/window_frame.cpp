#include "ui/window_frame.h"

#include <algorithm>
#include <string>

namespace ui {

namespace {

constexpr std::uint8_t kControlBox = 0xFE; // ■
constexpr std::uint8_t kMinimize = 0x1F;   // ▼
constexpr std::uint8_t kMaximize = 0x1E;   // ▲
constexpr std::uint8_t kRestore = 0x12;    // ↕

} // namespace

std::optional<Point> controlBoxCell(const WindowFrame& frame) {
    if (!frame.controlBox || frame.border == BorderStyle::None || frame.outer.width < 6)
        return std::nullopt;
    return Point{frame.outer.x + 2, frame.outer.y};
}

void drawWindowFrame(Canvas& screen, const WindowFrame& frame, std::uint8_t colours) {
    if (frame.border == BorderStyle::None)
        return;
    const Rect o = frame.outer;
    screen.box(o, colours, frame.border == BorderStyle::Sizable);
    int left = o.x + 2, right = o.x + o.width - 2; // the caption's room, right exclusive
    if (const auto cell = controlBoxCell(frame)) {
        screen.put(cell->x - 1, o.y, '[', colours);
        screen.put(cell->x, o.y, kControlBox, colours);
        screen.put(cell->x + 1, o.y, ']', colours);
        left = cell->x + 3;
    }
    if (frame.maxButton) {
        screen.put(--right, o.y, frame.maximized ? kRestore : kMaximize, colours);
    }
    if (frame.minButton) {
        screen.put(--right, o.y, kMinimize, colours);
    }
    if (frame.caption.empty() || right - left < 3)
        return;
    const auto room = static_cast<std::size_t>(right - left - 2);
    const std::string title = std::string(" ").append(frame.caption.substr(0, room)).append(" ");
    const int width = static_cast<int>(title.size());
    const int x = std::clamp(o.x + (o.width - width) / 2, left, right - width);
    screen.text(x, o.y, title, colours);
}

} // namespace ui
