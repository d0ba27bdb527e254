#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pictures {

// A bitmap console font in the PC Screen Font format of the Linux console, version 1 or 2
// (the .psf files of /usr/share/consolefonts, once unzipped). Each glyph is `height` rows of
// `(width + 7) / 8` bytes, the leftmost pixel the high bit of a row's first byte. The font's
// table of characters says which glyph shows which character; a font without one is taken
// to be laid out in code page 850 order, glyph n showing byte n.
class PsfFont {
  public:
    // Raises std::runtime_error saying what is wrong with the bytes.
    explicit PsfFont(std::string_view bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerRow() const { return (width_ + 7) / 8; }
    // The glyph of the character; none when the font has none for it.
    std::optional<std::span<const std::uint8_t>> glyph(char32_t character) const;

  private:
    void readVersion1(std::string_view bytes);
    void readVersion2(std::string_view bytes);
    void takeGlyphs(std::string_view bytes, std::size_t offset, std::size_t count);
    void takeCodePage850Order();

    int width_ = 0, height_ = 0;
    std::size_t glyphBytes_ = 0;
    std::vector<std::uint8_t> glyphs_;
    std::unordered_map<char32_t, std::size_t> glyphOf_;
};

} // namespace pictures
