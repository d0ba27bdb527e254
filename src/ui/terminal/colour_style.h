#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ui::terminal {

// How a terminal shows the PC's sixteen colours.
enum class Palette {
    None,      // no colour: bold and reverse video keep light and dark apart
    Eight,     // the terminal's eight colours: a bright foreground bold, a bright background
               // dim, bright white on light grey bold black
    Sixteen,   // the terminal's sixteen colours, as its own palette has them
    PcIndexed, // the PC's own colours, each the nearest of the 256-colour palette's fixed ones
    PcDirect,  // the PC's own colours exactly, as 0xRRGGBB values
};

// What the environment asks of the colours.
struct ColourSettings {
    // QUORV_PALETTE: "pc" for the PC's own colours wherever the terminal can show them,
    // "terminal" for the terminal's own palette; none lets the terminal decide.
    enum class Choice { Pc, Terminal };
    std::optional<Choice> choice;
    // NO_COLOR set and not empty: no colour, unless QUORV_PALETTE asks for some.
    bool noColour = false;
    // COLORTERM says the terminal takes direct colour ("truecolor" or "24bit").
    bool directColourAnnounced = false;
};

// Reads the settings from a lookup of variables (none for an unset one). Throws
// std::invalid_argument naming QUORV_PALETTE when it holds anything else than its two values.
ColourSettings
colourSettingsFrom(const std::function<std::optional<std::string>(const char*)>& variable);
ColourSettings colourSettingsFromEnvironment();

// The palette for a terminal of `colours` colours (terminfo's count) that takes direct colour
// or not (terminfo's RGB), as the settings ask: the PC's own colours on 256 colours or direct
// colour, the terminal's elsewhere.
Palette paletteFor(int colours, bool directColour, const ColourSettings& settings);

// How a cell's attribute shows on a terminal: colour numbers as the terminal numbers them
// (-1 for none: the terminal's own; 0xRRGGBB with PcDirect), and the bold and reverse video
// that stand in for the colours a poorer terminal lacks.
struct CellStyle {
    int foreground = -1, background = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The style of a PC attribute (background high nibble, foreground low) in the palette.
CellStyle styleFor(std::uint8_t attr, Palette palette);

// The terminal's number of a PC colour among its sixteen: the terminal's colours order red
// and blue the other way round.
int terminalColour(int pcColour);

// The entry of the 256-colour palette, from its fixed colours (16 to 255, which terminals keep
// as xterm has them, while each has a palette of its own for the first sixteen), nearest to a
// PC colour; and the colour of such an entry, 0xRRGGBB.
int nearestIndexedColour(int pcColour);
std::uint32_t indexedColourRgb(int index);

} // namespace ui::terminal
