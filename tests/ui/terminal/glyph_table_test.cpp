#include "text/cp850.h"
#include "ui/terminal/glyph_table.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ui::terminal::Charset;
using ui::terminal::Glyph;
using ui::terminal::glyphTable;

// What terminfo's acsc says of three kinds of terminal: xterm's lacks the arrows and the
// block, the Linux console's has them, a dumb one has no alternate set at all.
constexpr std::string_view kXterm = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
constexpr std::string_view kLinux =
    "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(GlyphTable, InUtf8EveryByteIsItsCharacter) {
    const auto glyphs = glyphTable(Charset::Utf8, kXterm);
    for (int byte = 0; byte < 256; ++byte) {
        const std::string cp850(1, static_cast<char>(byte));
        EXPECT_EQ(glyphs[static_cast<std::size_t>(byte)], Glyph{text::toUtf8(cp850)}) << byte;
    }
}

TEST(GlyphTable, InAsciiEveryByteIsOnePrintableCharacterAndNoneIsLeftUnknown) {
    for (const auto acsc : {kXterm, kLinux, std::string_view()}) {
        const auto glyphs = glyphTable(Charset::Ascii, acsc);
        for (int byte = 0; byte < 256; ++byte) {
            const Glyph& glyph = glyphs[static_cast<std::size_t>(byte)];
            ASSERT_EQ(glyph.bytes.size(), 1u) << byte;
            EXPECT_TRUE(glyph.bytes[0] >= 0x20 && glyph.bytes[0] < 0x7F) << byte;
            // "?" stands for itself, the inverted one and the fractions, and for no other.
            const bool question =
                byte == '?' || byte == 0xA8 || byte == 0xAB || byte == 0xAC || byte == 0xF3;
            EXPECT_TRUE(glyph.bytes != "?" || question) << "no stand-in for " << byte;
        }
    }
}

TEST(GlyphTable, InAsciiLinesAreDrawnFromTheAlternateSetWhereTheTerminalHasThem) {
    const struct {
        std::uint8_t cp850;
        Glyph xterm, linux, none;
    } cases[] = {
        {0xC4, {"q", true}, {"q", true}, {"-"}}, // ─
        {0xCD, {"q", true}, {"q", true}, {"="}}, // ═, as a single line
        {0xDA, {"l", true}, {"l", true}, {"+"}}, // ┌
        {0xBC, {"j", true}, {"j", true}, {"+"}}, // ╝
        {0xBA, {"x", true}, {"x", true}, {"|"}}, // ║
        {0x1E, {"^"}, {"-", true}, {"^"}},       // ▲
        {0x1F, {"v"}, {".", true}, {"v"}},       // ▼
        {0xDB, {"#"}, {"0", true}, {"#"}},       // █
        {0xB0, {"a", true}, {"a", true}, {":"}}, // ░
        {0x9C, {"}", true}, {"}", true}, {"L"}}, // £
        {0xFE, {"#"}, {"#"}, {"#"}},             // ■
        {0x82, {"e"}, {"e"}, {"e"}},             // é
        {0x80, {"C"}, {"C"}, {"C"}},             // Ç
        {0xE1, {"s"}, {"s"}, {"s"}},             // ß
        {'A', {"A"}, {"A"}, {"A"}},
        {0x00, {" "}, {" "}, {" "}},
    };
    const auto xterm = glyphTable(Charset::Ascii, kXterm);
    const auto linux = glyphTable(Charset::Ascii, kLinux);
    const auto none = glyphTable(Charset::Ascii, "");
    for (const auto& c : cases) {
        EXPECT_EQ(xterm[c.cp850], c.xterm) << int(c.cp850);
        EXPECT_EQ(linux[c.cp850], c.linux) << int(c.cp850);
        EXPECT_EQ(none[c.cp850], c.none) << int(c.cp850);
    }
    // A terminal whose alternate set holds the line elsewhere.
    EXPECT_EQ(glyphTable(Charset::Ascii, "qDxE")[0xC4], (Glyph{"D", true}));
}

} // namespace
