#include "ui/terminal/glyph_table.h"

#include "text/cp850.h"

#include <algorithm>
#include <iterator>

namespace ui::terminal {
namespace {

// A character outside ASCII: the VT100 line drawing character that shows it (0: none), and
// the nearest ASCII character, in the order of the code points.
struct StandIn {
    char32_t character;
    char alternate;
    char ascii;
};

constexpr StandIn kStandIns[] = {
    {0x00A0, 0, ' '},   {0x00A1, 0, '!'},   {0x00A2, 0, 'c'},   {0x00A3, '}', 'L'},
    {0x00A4, 0, '*'},   {0x00A5, 0, 'Y'},   {0x00A6, 0, '|'},   {0x00A7, 0, 'S'},
    {0x00A8, 0, '"'},   {0x00A9, 0, 'C'},   {0x00AA, 0, 'a'},   {0x00AB, 0, '<'},
    {0x00AC, 0, '-'},   {0x00AD, 0, '-'},   {0x00AE, 0, 'R'},   {0x00AF, 0, '-'},
    {0x00B0, 'f', 'o'}, {0x00B1, 'g', '+'}, {0x00B2, 0, '2'},   {0x00B3, 0, '3'},
    {0x00B4, 0, '\''},  {0x00B5, 0, 'u'},   {0x00B6, 0, 'P'},   {0x00B7, '~', '.'},
    {0x00B8, 0, ','},   {0x00B9, 0, '1'},   {0x00BA, 0, 'o'},   {0x00BB, 0, '>'},
    {0x00BC, 0, '?'},   {0x00BD, 0, '?'},   {0x00BE, 0, '?'},   {0x00BF, 0, '?'},
    {0x00C0, 0, 'A'},   {0x00C1, 0, 'A'},   {0x00C2, 0, 'A'},   {0x00C3, 0, 'A'},
    {0x00C4, 0, 'A'},   {0x00C5, 0, 'A'},   {0x00C6, 0, 'A'},   {0x00C7, 0, 'C'},
    {0x00C8, 0, 'E'},   {0x00C9, 0, 'E'},   {0x00CA, 0, 'E'},   {0x00CB, 0, 'E'},
    {0x00CC, 0, 'I'},   {0x00CD, 0, 'I'},   {0x00CE, 0, 'I'},   {0x00CF, 0, 'I'},
    {0x00D0, 0, 'D'},   {0x00D1, 0, 'N'},   {0x00D2, 0, 'O'},   {0x00D3, 0, 'O'},
    {0x00D4, 0, 'O'},   {0x00D5, 0, 'O'},   {0x00D6, 0, 'O'},   {0x00D7, 0, 'x'},
    {0x00D8, 0, 'O'},   {0x00D9, 0, 'U'},   {0x00DA, 0, 'U'},   {0x00DB, 0, 'U'},
    {0x00DC, 0, 'U'},   {0x00DD, 0, 'Y'},   {0x00DE, 0, 'P'},   {0x00DF, 0, 's'},
    {0x00E0, 0, 'a'},   {0x00E1, 0, 'a'},   {0x00E2, 0, 'a'},   {0x00E3, 0, 'a'},
    {0x00E4, 0, 'a'},   {0x00E5, 0, 'a'},   {0x00E6, 0, 'a'},   {0x00E7, 0, 'c'},
    {0x00E8, 0, 'e'},   {0x00E9, 0, 'e'},   {0x00EA, 0, 'e'},   {0x00EB, 0, 'e'},
    {0x00EC, 0, 'i'},   {0x00ED, 0, 'i'},   {0x00EE, 0, 'i'},   {0x00EF, 0, 'i'},
    {0x00F0, 0, 'd'},   {0x00F1, 0, 'n'},   {0x00F2, 0, 'o'},   {0x00F3, 0, 'o'},
    {0x00F4, 0, 'o'},   {0x00F5, 0, 'o'},   {0x00F6, 0, 'o'},   {0x00F7, 0, '/'},
    {0x00F8, 0, 'o'},   {0x00F9, 0, 'u'},   {0x00FA, 0, 'u'},   {0x00FB, 0, 'u'},
    {0x00FC, 0, 'u'},   {0x00FD, 0, 'y'},   {0x00FE, 0, 'p'},   {0x00FF, 0, 'y'},
    {0x0131, 0, 'i'},   {0x0192, 0, 'f'},   {0x2017, 0, '_'},   {0x2022, '~', 'o'},
    {0x203C, 0, '!'},   {0x2190, ',', '<'}, {0x2191, '-', '^'}, {0x2192, '+', '>'},
    {0x2193, '.', 'v'}, {0x2194, 0, '-'},   {0x2195, 0, '|'},   {0x21A8, 0, '|'},
    {0x221F, 0, 'L'},   {0x2302, 0, '^'},   {0x2500, 'q', '-'}, {0x2502, 'x', '|'},
    {0x250C, 'l', '+'}, {0x2510, 'k', '+'}, {0x2514, 'm', '+'}, {0x2518, 'j', '+'},
    {0x251C, 't', '+'}, {0x2524, 'u', '+'}, {0x252C, 'w', '+'}, {0x2534, 'v', '+'},
    {0x253C, 'n', '+'}, {0x2550, 'q', '='}, {0x2551, 'x', '|'}, {0x2554, 'l', '+'},
    {0x2557, 'k', '+'}, {0x255A, 'm', '+'}, {0x255D, 'j', '+'}, {0x2560, 't', '+'},
    {0x2563, 'u', '+'}, {0x2566, 'w', '+'}, {0x2569, 'v', '+'}, {0x256C, 'n', '+'},
    {0x2580, 0, '#'},   {0x2584, 0, '#'},   {0x2588, '0', '#'}, {0x2591, 'a', ':'},
    {0x2592, 'a', '#'}, {0x2593, 0, '#'},   {0x25A0, 0, '#'},   {0x25AC, 0, '-'},
    {0x25B2, '-', '^'}, {0x25BA, '+', '>'}, {0x25BC, '.', 'v'}, {0x25C4, ',', '<'},
    {0x25CB, 0, 'o'},   {0x25D8, 0, '#'},   {0x25D9, 0, '#'},   {0x263A, 0, 'o'},
    {0x263B, 0, 'o'},   {0x263C, 0, '*'},   {0x2640, 0, '*'},   {0x2642, 0, '*'},
    {0x2660, 0, '*'},   {0x2663, 0, '*'},   {0x2665, 0, '*'},   {0x2666, '`', '*'},
    {0x266A, 0, '*'},   {0x266B, 0, '*'},
};

static_assert(std::is_sorted(std::begin(kStandIns), std::end(kStandIns),
                             [](const StandIn& a, const StandIn& b) {
                                 return a.character < b.character;
                             }),
              "looked up by halves");

Glyph asciiGlyph(char32_t character, std::string_view alternateCharacters) {
    if (character >= 0x20 && character < 0x7F)
        return {std::string(1, static_cast<char>(character))};
    const auto* standIn =
        std::lower_bound(std::begin(kStandIns), std::end(kStandIns), character,
                         [](const StandIn& s, char32_t c) { return s.character < c; });
    if (standIn == std::end(kStandIns) || standIn->character != character)
        return {"?"};
    // acsc lists pairs: a VT100 line drawing character, the terminal's for it.
    for (std::size_t i = 0; standIn->alternate != 0 && i + 1 < alternateCharacters.size(); i += 2)
        if (alternateCharacters[i] == standIn->alternate)
            return {std::string(1, alternateCharacters[i + 1]), true};
    return {std::string(1, standIn->ascii)};
}

} // namespace

GlyphTable glyphTable(Charset charset, std::string_view alternateCharacters) {
    GlyphTable glyphs;
    for (int byte = 0; byte < 256; ++byte) {
        const auto cp850 = static_cast<std::uint8_t>(byte);
        glyphs[cp850] = charset == Charset::Utf8
                            ? Glyph{text::toUtf8(std::string(1, static_cast<char>(cp850)))}
                            : asciiGlyph(text::toUnicode(cp850), alternateCharacters);
    }
    return glyphs;
}

} // namespace ui::terminal
