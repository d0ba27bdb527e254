#pragma once

#include "ui/layout.h"
#include "ui/screen.h"

#include <optional>
#include <string_view>

namespace ui {

// The look of a window's border: the box (single line, or double line for a sizable
// border), the control box "[■]" at the left of the top border, the minimize and maximize
// buttons at its right, and the caption centred between them.
struct WindowFrame {
    Rect outer;
    BorderStyle border = BorderStyle::Single;
    std::string_view caption;
    bool controlBox = false;
    bool minButton = false;
    bool maxButton = false;
    bool maximized = false;
};

void drawWindowFrame(Canvas& screen, const WindowFrame& frame, std::uint8_t colours);
// The cell of the control box on the screen, when the frame has one.
std::optional<Point> controlBoxCell(const WindowFrame& frame);

} // namespace ui
