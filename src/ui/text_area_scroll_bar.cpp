#include "ui/text_area_scroll_bar.h"

#include <algorithm>

namespace ui {

namespace glyph {
// Code page 850 bytes of the bar.
constexpr std::uint8_t kUp = 0x1E, kDown = 0x1F, kLeft = 0x11, kRight = 0x10;
constexpr std::uint8_t kTrack = 0xB0, kThumb = 0xDB;
} // namespace glyph

int TextAreaScrollBar::thumbOffset() const {
    const int track = length() - 2;
    if (track <= 0 || maximum <= 0)
        return 1;
    const int clamped = std::clamp(value, 0, maximum);
    return 1 + (clamped * (track - 1) + maximum / 2) / maximum;
}

void TextAreaScrollBar::draw(Canvas& canvas, std::uint8_t attr) const {
    const int n = length();
    const int thumb = thumbOffset();
    for (int i = 0; i < n; ++i) {
        std::uint8_t ch = i == thumb ? glyph::kThumb : glyph::kTrack;
        if (i == 0)
            ch = vertical() ? glyph::kUp : glyph::kLeft;
        else if (i == n - 1)
            ch = vertical() ? glyph::kDown : glyph::kRight;
        if (vertical())
            canvas.put(area.x, area.y + i, ch, attr);
        else
            canvas.put(area.x + i, area.y, ch, attr);
    }
}

TextAreaScrollBar::Part TextAreaScrollBar::partAt(Point cell) const {
    if (!area.contains(cell))
        return Part::None;
    const int i = vertical() ? cell.y - area.y : cell.x - area.x;
    const int thumb = thumbOffset();
    if (i == 0)
        return Part::ArrowBack;
    if (i == length() - 1)
        return Part::ArrowForward;
    if (i < thumb)
        return Part::TrackBack;
    return i > thumb ? Part::TrackForward : Part::Thumb;
}

} // namespace ui
