#include "screen_image.h"

#include "text/cp850.h"

#include <cstdio>
#include <stdexcept>

namespace pictures {

namespace {

std::array<Rgb, 16> rgbOfTextModeColours() {
    std::array<Rgb, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t rgb = ui::kTextModeRgb[i];
        colours[i] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                      static_cast<std::uint8_t>(rgb)};
    }
    return colours;
}

} // namespace

const std::array<Rgb, 16> kTextModeColours = rgbOfTextModeColours();

IndexedImage drawScreen(const ui::ScreenBuffer& screen, const PsfFont& font) {
    IndexedImage image;
    image.width = ui::kScreenWidth * font.width();
    image.height = ui::kScreenHeight * font.height();
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    for (int row = 0; row < ui::kScreenHeight; ++row) {
        for (int column = 0; column < ui::kScreenWidth; ++column) {
            const ui::Cell& cell = screen.at(column, row);
            const char32_t character = text::toUnicode(cell.ch);
            const auto glyph = font.glyph(character);
            if (!glyph) {
                char what[80];
                std::snprintf(what, sizeof what,
                              "the font has no glyph for U+%04X (column %d, row %d)",
                              static_cast<unsigned>(character), column, row);
                throw std::runtime_error(what);
            }
            const auto on = static_cast<std::uint8_t>(ui::foreground(cell.attr));
            const auto off = static_cast<std::uint8_t>(ui::background(cell.attr));
            for (int y = 0; y < font.height(); ++y) {
                const std::size_t rowStart = static_cast<std::size_t>(row * font.height() + y) *
                                                 static_cast<std::size_t>(image.width) +
                                             static_cast<std::size_t>(column * font.width());
                for (int x = 0; x < font.width(); ++x) {
                    const std::uint8_t bits =
                        (*glyph)[static_cast<std::size_t>(y * font.bytesPerRow() + x / 8)];
                    image.pixels[rowStart + static_cast<std::size_t>(x)] =
                        (bits >> (7 - x % 8)) & 1 ? on : off;
                }
            }
        }
    }
    return image;
}

std::string screenDump(const ui::ScreenBuffer& screen) {
    std::string dump;
    for (int y = 0; y < ui::kScreenHeight; ++y) {
        std::string row;
        for (int x = 0; x < ui::kScreenWidth; ++x)
            row.push_back(static_cast<char>(screen.at(x, y).ch));
        dump += text::toUtf8(row) + '\n';
    }
    dump += '\n';
    constexpr char kHex[] = "0123456789ABCDEF";
    for (int y = 0; y < ui::kScreenHeight; ++y) {
        for (int x = 0; x < ui::kScreenWidth; ++x) {
            const std::uint8_t attr = screen.at(x, y).attr;
            dump += kHex[attr >> 4];
            dump += kHex[attr & 0x0F];
        }
        dump += '\n';
    }
    return dump;
}

} // namespace pictures
