#include "ui/terminal/colour_style.h"

#include "ui/screen.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace ui::terminal {
namespace {

// How light each of the PC's text-mode colours is (3 R + 6 G + B of its palette entry), to
// tell light from dark without colour.
constexpr int kBrightness[16] = {0,   170,  1020, 1190, 510,  680,  1020, 1700,
                                 850, 1020, 1870, 2040, 1360, 1530, 2380, 2550};

// The colour of an entry of the 256-colour palette from 16 on: a 6 x 6 x 6 cube, then 24 greys.
constexpr std::uint32_t indexedRgb(int index) {
    constexpr int kLevels[6] = {0, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
    if (index >= 232) {
        const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
        return grey << 16 | grey << 8 | grey;
    }
    const int cube = index - 16;
    return static_cast<std::uint32_t>(kLevels[cube / 36] << 16 | kLevels[cube / 6 % 6] << 8 |
                                      kLevels[cube % 6]);
}

constexpr int squaredDistance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        sum += d * d;
    }
    return sum;
}

constexpr std::array<int, 16> nearestIndexedColours() {
    std::array<int, 16> nearest{};
    for (std::size_t pc = 0; pc < nearest.size(); ++pc) {
        int best = 16;
        for (int index = 17; index < 256; ++index)
            if (squaredDistance(indexedRgb(index), kTextModeRgb[pc]) <
                squaredDistance(indexedRgb(best), kTextModeRgb[pc]))
                best = index;
        nearest[pc] = best;
    }
    return nearest;
}

constexpr std::array<int, 16> kNearestIndexed = nearestIndexedColours();
static_assert(kNearestIndexed[LightGrey] == 248 && kNearestIndexed[BrightWhite] == 231);

} // namespace

ColourSettings
colourSettingsFrom(const std::function<std::optional<std::string>(const char*)>& variable) {
    ColourSettings settings;
    if (const auto choice = variable("QUORV_PALETTE"); choice && !choice->empty()) {
        if (*choice == "pc")
            settings.choice = ColourSettings::Choice::Pc;
        else if (*choice == "terminal")
            settings.choice = ColourSettings::Choice::Terminal;
        else
            throw std::invalid_argument("QUORV_PALETTE: \"" + *choice +
                                        "\": expected pc or terminal");
    }
    const auto noColour = variable("NO_COLOR");
    settings.noColour = noColour && !noColour->empty();
    const auto colourTerm = variable("COLORTERM");
    settings.directColourAnnounced =
        colourTerm && (*colourTerm == "truecolor" || *colourTerm == "24bit");
    return settings;
}

ColourSettings colourSettingsFromEnvironment() {
    return colourSettingsFrom([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

Palette paletteFor(int colours, bool directColour, const ColourSettings& settings) {
    using Choice = ColourSettings::Choice;
    if (colours < 8 || (settings.noColour && !settings.choice))
        return Palette::None;
    if (colours < 16)
        return Palette::Eight;
    if (colours < 256 || settings.choice == Choice::Terminal)
        return Palette::Sixteen;
    return directColour || settings.directColourAnnounced ? Palette::PcDirect : Palette::PcIndexed;
}

int terminalColour(int pcColour) {
    return (pcColour & 0b1010) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2);
}

int nearestIndexedColour(int pcColour) {
    return kNearestIndexed[static_cast<std::size_t>(pcColour & 0x0F)];
}

std::uint32_t indexedColourRgb(int index) {
    return indexedRgb(index);
}

CellStyle styleFor(std::uint8_t attr, Palette palette) {
    int fg = attr & 0x0F, bg = attr >> 4;
    switch (palette) {
    case Palette::None:
        return {-1, -1, fg >= 8, kBrightness[bg] > kBrightness[fg]};
    case Palette::Eight:
        // Bright white on light grey, the menu bars' access letters, would be bold white on
        // white, which the terminals' own palettes show at about 1.3:1: bold black, drawn dark
        // grey where bold brightens, stands out instead.
        if (fg == BrightWhite && bg == LightGrey)
            return {terminalColour(Black), terminalColour(LightGrey), true};
        return {terminalColour(fg & 7), terminalColour(bg & 7), fg >= 8};
    case Palette::Sixteen:
        return {terminalColour(fg), terminalColour(bg)};
    case Palette::PcIndexed:
        return {nearestIndexedColour(fg), nearestIndexedColour(bg)};
    case Palette::PcDirect:
        return {static_cast<int>(kTextModeRgb[static_cast<std::size_t>(fg)]),
                static_cast<int>(kTextModeRgb[static_cast<std::size_t>(bg)])};
    }
    return {};
}

} // namespace ui::terminal
