#pragma once

#include <string>

namespace ui::terminal {

// The program needs 80 x 24: only the main window's bottom border lies on the 25th row.
inline constexpr int kMinimumColumns = 80;
inline constexpr int kMinimumRows = 24;

// What a terminal of a given size shows. The screen sits at the terminal's top left, so a
// screen cell and a terminal cell have the same coordinates (mouse reports need no shift);
// rows beyond the terminal's height are cut. A terminal too small for the program shows one
// line saying so (shorter where the terminal is narrow), until it is enlarged.
struct ScreenLayout {
    int rows = 0; // screen rows shown, 0 while the note shows
    std::string note;
};

ScreenLayout layoutFor(int columns, int rows);

} // namespace ui::terminal
