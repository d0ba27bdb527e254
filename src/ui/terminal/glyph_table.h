#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ui::terminal {

// The characters a terminal shows, as the user's locale says.
enum class Charset {
    Utf8,  // every glyph of code page 850 as it is
    Ascii, // printable ASCII, with the line drawing of the terminal's alternate character set
};

// How one code page 850 byte is written: its bytes, and whether they are to be sent with the
// terminal's alternate character set chosen.
struct Glyph {
    std::string bytes;
    bool alternate = false;
    // Shown as a blank in any colour of text.
    bool blank() const { return !alternate && bytes == " "; }
    friend bool operator==(const Glyph&, const Glyph&) = default;
};
using GlyphTable = std::array<Glyph, 256>;

// The glyph of each code page 850 byte. In ASCII, each is one printable byte: a character of
// the alternate set where `alternateCharacters` (terminfo's acsc: pairs of a VT100 line
// drawing character and the terminal's own) has it, for the box characters (double lines as
// single ones), arrows, blocks and a few signs; else the nearest ASCII character, an accented
// letter as its plain letter.
GlyphTable glyphTable(Charset charset, std::string_view alternateCharacters);

} // namespace ui::terminal
