#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ui::terminal {

// A colour pair the terminal must be told of before it is first used.
struct PairDefinition {
    int pair = 0;
    int foreground = 0, background = 0; // curses colour numbers
    friend bool operator==(const PairDefinition&, const PairDefinition&) = default;
};

// How a cell's attribute shows on this terminal.
struct CellStyle {
    int pair = 0;
    bool bold = false;    // the bright foreground of a terminal with 8 colours
    bool reverse = false; // a light background on a terminal without colours
    std::optional<PairDefinition> define;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Turns the 16 PC colours into curses colour pairs, allocating each pair the first time it is
// needed. With 16 colours or more every colour is exact; with 8, a bright foreground shows as
// bold and a bright background as its dim colour; without colour, light-on-dark and
// dark-on-light stay apart by reverse video. When the terminal's pairs run out, the existing
// pair nearest in colour serves, so that drawing never fails.
class ColourPairs {
  public:
    // `colours` and `pairs` as the terminal reports them (COLORS, COLOR_PAIRS); pair 0 is
    // the terminal's default and never handed out.
    ColourPairs(int colours, int pairs);

    CellStyle styleFor(std::uint8_t attr);

    // The curses colour number of a PC colour (curses swaps red and blue).
    static int cursesColour(int pcColour);

  private:
    struct Allocated {
        int foreground, background; // PC colours, as the pair shows them
        int pair;
    };
    int nearestPair(int foreground, int background) const;

    int colours_;
    int maxPairs_;
    std::array<int, 256> pairOf_{}; // by PC background * 16 + foreground; 0 = not yet
    std::vector<Allocated> allocated_;
};

} // namespace ui::terminal
