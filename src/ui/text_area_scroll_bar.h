#pragma once

#include "ui/screen.h"

#include <cstdint>

namespace ui {

// A scroll bar of a multi-line text box: an arrow at each end and a track between them, on
// which the thumb shows where the view stands in its range 0 to `maximum`.
struct TextAreaScrollBar {
    enum class Part { None, ArrowBack, ArrowForward, TrackBack, TrackForward, Thumb };

    Rect area; // one cell thick; vertical when it is taller than wide
    int value = 0;
    int maximum = 0;

    bool vertical() const { return area.height > area.width; }
    void draw(Canvas& canvas, std::uint8_t attr) const;
    // The part under `cell` (in the coordinates of `area`), None outside the bar.
    Part partAt(Point cell) const;

  private:
    int length() const { return vertical() ? area.height : area.width; }
    int thumbOffset() const; // from the start of the bar, arrows included
};

} // namespace ui
