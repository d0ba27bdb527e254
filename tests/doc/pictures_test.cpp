#include "png.h"
#include "psf_font.h"
#include "screen_image.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef QUORV_HAVE_ZLIB
#include <zlib.h>
#endif

namespace {

using pictures::PsfFont;

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void appendLittleEndian(std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Glyph n of the test fonts: every row the byte n, so that a glyph tells its own number.
std::string glyphs(int count, int rows) {
    std::string out;
    for (int n = 0; n < count; ++n)
        out += std::string(static_cast<std::size_t>(rows), static_cast<char>(n));
    return out;
}

// A version 1 font of 256 glyphs, 4 rows high; with a table, glyph 'A' shows 'A' and Ω, and
// glyph 'B' a sequence only.
std::string version1(bool withTable) {
    std::string font = "\x36\x04";
    font.push_back(withTable ? 0x02 : 0x00);
    font.push_back(4);
    font += glyphs(256, 4);
    if (withTable) {
        for (int n = 0; n < 256; ++n) {
            if (n == 'A') {
                appendLittleEndian(font, 'A', 2);
                appendLittleEndian(font, 0x03A9, 2);
            } else if (n == 'B') {
                appendLittleEndian(font, 0xFFFE, 2);
                appendLittleEndian(font, 'B', 2);
                appendLittleEndian(font, 0x0301, 2);
            }
            appendLittleEndian(font, 0xFFFF, 2);
        }
    }
    return font;
}

// A version 2 font of 3 glyphs, 10 pixels wide (two bytes a row) and 2 rows high: glyph 1
// shows "é" (in UTF-8 in the table), glyph 2 "x".
std::string version2() {
    std::string font;
    for (std::uint32_t field : {0x864AB572u, 0u, 32u, 1u, 3u, 4u, 2u, 10u})
        appendLittleEndian(font, field, 4);
    font += glyphs(3, 4);
    font += "\xFF\xC3\xA9\xFFx\xFF";
    return font;
}

std::vector<std::uint8_t> glyphBytes(const PsfFont& font, char32_t character) {
    const auto glyph = font.glyph(character);
    if (!glyph)
        return {};
    return {glyph->begin(), glyph->end()};
}

TEST(PsfFont, Version1WithItsTableOfCharacters) {
    const PsfFont font(version1(true));
    EXPECT_EQ(font.width(), 8);
    EXPECT_EQ(font.height(), 4);
    EXPECT_EQ(glyphBytes(font, 'A'), std::vector<std::uint8_t>(4, 'A'));
    EXPECT_EQ(glyphBytes(font, U'Ω'), std::vector<std::uint8_t>(4, 'A'));
    EXPECT_FALSE(font.glyph('B')); // only in a sequence
    EXPECT_FALSE(font.glyph('C'));
}

TEST(PsfFont, WithoutATableTheGlyphsAreInCodePage850Order) {
    const PsfFont font(version1(false));
    EXPECT_EQ(glyphBytes(font, 'A'), std::vector<std::uint8_t>(4, 'A'));
    EXPECT_EQ(glyphBytes(font, U'╬'), std::vector<std::uint8_t>(4, 0xCE));
    EXPECT_EQ(glyphBytes(font, U'■'), std::vector<std::uint8_t>(4, 0xFE));
    EXPECT_FALSE(font.glyph(U'Ω'));
}

TEST(PsfFont, Version2WithUtf8Table) {
    const PsfFont font(version2());
    EXPECT_EQ(font.width(), 10);
    EXPECT_EQ(font.bytesPerRow(), 2);
    EXPECT_EQ(font.height(), 2);
    EXPECT_EQ(glyphBytes(font, U'é'), std::vector<std::uint8_t>(4, 1));
    EXPECT_EQ(glyphBytes(font, 'x'), std::vector<std::uint8_t>(4, 2));
    EXPECT_FALSE(font.glyph('y'));
}

TEST(PsfFont, MalformedFontsAreRefusedSayingWhy) {
    const std::string whole = version1(true);
    const std::string cases[] = {
        "",
        whole.substr(0, 3),                                  // inside the header
        whole.substr(0, 4 + 100),                            // inside the glyphs
        whole.substr(0, whole.size() - 1),                   // inside the table
        version2().substr(0, version2().size() - 2),         // the last glyph's entry unfinished
        std::string("\x1F\x8B", 2) + whole,                  // still zipped
        std::string("\x36\x04\x00\x00", 4) + glyphs(256, 0), // glyphs of no rows
    };
    for (const std::string& bytes : cases)
        EXPECT_THROW(PsfFont{bytes}, std::runtime_error) << bytes.size();
}

TEST(Checksums, KnownValues) {
    EXPECT_EQ(pictures::crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(pictures::crc32(bytesOf("")), 0u);
    EXPECT_EQ(pictures::adler32(bytesOf("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(pictures::adler32(bytesOf("")), 1u);
}

#ifdef QUORV_HAVE_ZLIB
std::string inflated(const std::string& stream, std::size_t size) {
    std::string out(size + 1, '\0');
    uLongf length = static_cast<uLongf>(out.size());
    const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                  reinterpret_cast<const Bytef*>(stream.data()),
                                  static_cast<uLong>(stream.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(length);
    return out;
}
#endif

TEST(ZlibCompress, ZlibReadsBackWhatWasCompressed) {
#ifndef QUORV_HAVE_ZLIB
    GTEST_SKIP() << "zlib's headers are not installed (zlib1g-dev)";
#else
    std::string varied;
    // Matches at every distance up to the window and beyond.
    for (std::int64_t i = 0; i < 70'000; ++i)
        varied.push_back(static_cast<char>((i * i / 7 + i / 300) & 0xFF));
    const std::string cases[] = {
        "",
        "a",
        "abcabcabcabcabcabcabc",
        std::string(100'000, '\0'), // the longest matches, one after another
        std::string(1000, 'x') + "y" + std::string(1000, 'x'),
        varied,
    };
    for (const std::string& bytes : cases) {
        const std::string stream = pictures::zlibCompress(bytesOf(bytes));
        EXPECT_EQ(inflated(stream, bytes.size()), bytes) << bytes.size();
    }
    EXPECT_LT(pictures::zlibCompress(bytesOf(cases[3])).size(), 1000u);
#endif
}

TEST(DrawScreen, EachCellIsItsGlyphInItsColours) {
    // Glyph 'A' of the version 1 font: every row 0x41, so pixels 1 and 7 of each row are set.
    const PsfFont font(version1(false));
    ui::ScreenBuffer screen;
    screen.clear({' ', ui::attribute(ui::Blue, ui::Yellow)});
    screen.at(1, 2) = {'A', ui::attribute(ui::Red, ui::BrightWhite)};
    const pictures::IndexedImage image = pictures::drawScreen(screen, font);
    ASSERT_EQ(image.width, 80 * 8);
    ASSERT_EQ(image.height, 25 * 4);
    const auto pixel = [&](int x, int y) {
        return image.pixels[static_cast<std::size_t>(y * image.width + x)];
    };
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 16; ++x)
            EXPECT_EQ(pixel(x, y), (x == 9 || x == 15) ? ui::BrightWhite : ui::Red)
                << x << "," << y;
    EXPECT_EQ(pixel(0, 0), ui::Blue); // the space: glyph 0x20, the pixel of bit 0x20 clear
    EXPECT_EQ(pixel(2, 0), ui::Yellow);
}

TEST(DrawScreen, ACharacterTheFontLacksIsNamedWithItsCell) {
    const PsfFont font(version2());
    ui::ScreenBuffer screen;
    screen.clear({'x', ui::attribute(ui::Black, ui::LightGrey)});
    screen.at(5, 3).ch = 0x82; // é
    screen.at(6, 3).ch = 'y';
    try {
        pictures::drawScreen(screen, font);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the font has no glyph for U+0079 (column 6, row 3)");
    }
}

TEST(PngFile, SignatureChunksAndPalette) {
    pictures::IndexedImage image{3, 2, {1, 2, 3, 4, 5, 15}};
    const std::string png = pictures::pngFile(image, pictures::kTextModeColours);
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(16, 13), std::string("\0\0\0\x03\0\0\0\x02\x04\x03\0\0\0", 13));
    EXPECT_EQ(png.substr(37, 4), "PLTE");
    EXPECT_EQ(png.substr(41 + 3 * 4, 3), std::string("\xAA\0\0", 3)); // colour 4, red
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
#ifdef QUORV_HAVE_ZLIB
    const std::size_t idat = png.find("IDAT");
    const std::size_t length = static_cast<std::size_t>(static_cast<std::uint8_t>(png[idat - 2]))
                                   << 8 |
                               static_cast<std::uint8_t>(png[idat - 1]);
    // Each row: the filter byte, then two pixels a byte, the left one high.
    EXPECT_EQ(inflated(png.substr(idat + 4, length), 6), std::string("\0\x12\x30\0\x45\xF0", 6));
#endif
}

} // namespace
