#pragma once

#include <cstdint>

namespace ui::terminal {

// How a cell's attribute shows on a terminal: colour numbers as the terminal numbers them
// (-1 for none: the terminal's own), and the bold and reverse video that stand in for the
// colours a poorer terminal lacks.
struct CellStyle {
    int foreground = -1, background = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The style of a PC attribute (background high nibble, foreground low) on a terminal of
// `colours` colours. With 16 colours or more every colour is exact; with 8, a bright
// foreground shows as bold and a bright background as its dim colour; without colour,
// light-on-dark and dark-on-light stay apart by reverse video, and a bright foreground is
// bold.
CellStyle styleFor(std::uint8_t attr, int colours);

// The terminal's number of a PC colour: the terminal's colours order red and blue the other
// way round.
int terminalColour(int pcColour);

} // namespace ui::terminal
