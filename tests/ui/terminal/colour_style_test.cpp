#include "ui/screen.h"
#include "ui/terminal/colour_style.h"
#include "ui/terminal/terminal_capabilities.h"

#include <cmath>
#include <curses.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using ui::attribute;
using ui::terminal::CellStyle;
using ui::terminal::ColourSettings;
using ui::terminal::Palette;
using ui::terminal::styleFor;
using ui::terminal::terminalColour;

ColourSettings settingsOf(const std::map<std::string, std::string>& environment) {
    return ui::terminal::colourSettingsFrom([&](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        return found == environment.end() ? std::nullopt : std::optional(found->second);
    });
}

TEST(ColourStyle, TerminalNumbersSwapRedAndBlue) {
    const std::pair<int, int> pcToTerminal[] = {
        {ui::Black, COLOR_BLACK},
        {ui::Blue, COLOR_BLUE},
        {ui::Green, COLOR_GREEN},
        {ui::Cyan, COLOR_CYAN},
        {ui::Red, COLOR_RED},
        {ui::Magenta, COLOR_MAGENTA},
        {ui::Brown, COLOR_YELLOW},
        {ui::LightGrey, COLOR_WHITE},
        {ui::DarkGrey, 8 + COLOR_BLACK},
        {ui::LightBlue, 8 + COLOR_BLUE},
        {ui::LightRed, 8 + COLOR_RED},
        {ui::Yellow, 8 + COLOR_YELLOW},
        {ui::BrightWhite, 8 + COLOR_WHITE},
    };
    for (auto [pc, terminal] : pcToTerminal)
        EXPECT_EQ(terminalColour(pc), terminal) << pc;
}

TEST(ColourStyle, EachPaletteShowsWhatItCan) {
    struct Case {
        std::uint8_t attr;
        Palette palette;
        CellStyle style;
    };
    const Case cases[] = {
        // The PC's own values: the nearest fixed entries of 256 colours, or exactly.
        {attribute(ui::LightGrey, ui::BrightWhite), Palette::PcIndexed, {231, 248}},
        {attribute(ui::Blue, ui::Yellow), Palette::PcIndexed, {227, 19}},
        {attribute(ui::Brown, ui::DarkGrey), Palette::PcIndexed, {240, 130}},
        {attribute(ui::LightGrey, ui::BrightWhite), Palette::PcDirect, {0xFFFFFF, 0xAAAAAA}},
        {attribute(ui::Brown, ui::Black), Palette::PcDirect, {0x000000, 0xAA5500}},
        // The terminal's own sixteen.
        {attribute(ui::Blue, ui::BrightWhite), Palette::Sixteen, {8 + COLOR_WHITE, COLOR_BLUE}},
        {attribute(ui::LightBlue, ui::Yellow),
         Palette::Sixteen,
         {8 + COLOR_YELLOW, 8 + COLOR_BLUE}},
        // Eight: a bright foreground is bold, a bright background dims.
        {attribute(ui::Blue, ui::BrightWhite), Palette::Eight, {COLOR_WHITE, COLOR_BLUE, true}},
        {attribute(ui::LightBlue, ui::LightGrey), Palette::Eight, {COLOR_WHITE, COLOR_BLUE}},
        {attribute(ui::LightGrey, ui::BrightWhite),
         Palette::Eight,
         {COLOR_BLACK, COLOR_WHITE, true}},
        // None: light backgrounds in reverse video, bright foregrounds bold.
        {attribute(ui::Black, ui::LightGrey), Palette::None, {-1, -1, false, false}},
        {attribute(ui::LightGrey, ui::Black), Palette::None, {-1, -1, false, true}},
        {attribute(ui::Blue, ui::BrightWhite), Palette::None, {-1, -1, true, false}},
        {attribute(ui::Brown, ui::Black), Palette::None, {-1, -1, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(styleFor(c.attr, c.palette), c.style)
            << "attribute " << int(c.attr) << " in palette " << int(c.palette);
}

TEST(ColourStyle, ThePcColoursWhereTheTerminalHas256OrDirectTheTerminalsOwnElsewhere) {
    const std::map<std::string, std::string> kDefault, kTerminal{{"QUORV_PALETTE", "terminal"}},
        kNoColour{{"NO_COLOR", "1"}}, kNoColourButPc{{"NO_COLOR", "1"}, {"QUORV_PALETTE", "pc"}},
        kEmptyNoColour{{"NO_COLOR", ""}}, kTrueColour{{"COLORTERM", "truecolor"}};
    struct Case {
        const char* type;
        const std::map<std::string, std::string>& environment;
        Palette palette;
    };
    const Case cases[] = {
        {"xterm-256color", kDefault, Palette::PcIndexed},
        {"tmux-256color", kDefault, Palette::PcIndexed},
        {"xterm-256color", kTrueColour, Palette::PcDirect},
        {"xterm-256color", kTerminal, Palette::Sixteen},
        {"xterm-256color", kNoColour, Palette::None},
        {"xterm-256color", kEmptyNoColour, Palette::PcIndexed}, // empty: as if unset
        {"xterm-256color", kNoColourButPc, Palette::PcIndexed},
        {"xterm", kDefault, Palette::Eight},
        {"xterm", kTrueColour, Palette::Eight}, // its entry has no colour beyond the eight
        {"linux", kDefault, Palette::Eight},
        {"linux", kTerminal, Palette::Eight},
        {"linux", kNoColour, Palette::None},
        {"vt100", kDefault, Palette::None},
        {"vt100", kNoColourButPc, Palette::None},
    };
    for (const Case& c : cases) {
        const auto terminal = ui::terminal::TerminalCapabilities::of(c.type);
        EXPECT_EQ(ui::terminal::paletteFor(terminal.colours, terminal.directColour,
                                           settingsOf(c.environment)),
                  c.palette)
            << c.type << " " << testing::PrintToString(c.environment);
    }
    // An entry that takes direct colour itself (terminfo's RGB) needs no announcement.
    EXPECT_EQ(ui::terminal::paletteFor(1 << 24, true, {}), Palette::PcDirect);
}

TEST(ColourStyle, APaletteOutsideItsTwoValuesIsRefusedByName) {
    try {
        settingsOf({{"QUORV_PALETTE", "vga"}});
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "QUORV_PALETTE: \"vga\": expected pc or terminal");
    }
}

// The contrast ratio of two colours as the accessibility guidelines (WCAG 2) reckon it.
double contrast(std::uint32_t a, std::uint32_t b) {
    const auto luminance = [](std::uint32_t rgb) {
        double sum = 0;
        for (const auto& [shift, weight] : {std::pair{16, 0.2126}, {8, 0.7152}, {0, 0.0722}}) {
            const double c = static_cast<double>(rgb >> shift & 0xFF) / 255.0;
            sum += weight * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ColourStyle, TheMenuBarsAccessLettersStandOutOnEveryPaletteThatHasThePcColours) {
    // Bright white on light grey; xterm's own sixteen have them as #FFFFFF on #E5E5E5.
    const std::uint8_t accessLetter = attribute(ui::LightGrey, ui::BrightWhite);
    // This line and the last are on constants alone: they check the contrast helper, not the
    // styles, against xterm's own colours (its white on its grey too faint, its grey for bold
    // black plain enough), so that the checks of the styles between them mean what they say.
    EXPECT_LT(contrast(0xFFFFFF, 0xE5E5E5), 1.3);
    const CellStyle indexed = styleFor(accessLetter, Palette::PcIndexed);
    EXPECT_GE(contrast(ui::terminal::indexedColourRgb(indexed.foreground),
                       ui::terminal::indexedColourRgb(indexed.background)),
              2.0);
    const CellStyle direct = styleFor(accessLetter, Palette::PcDirect);
    EXPECT_GE(contrast(static_cast<std::uint32_t>(direct.foreground),
                       static_cast<std::uint32_t>(direct.background)),
              2.0);
    // On xterm's eight (TERM=xterm): bold black, which xterm draws as its colour 8, #7F7F7F.
    const CellStyle eight = styleFor(accessLetter, Palette::Eight);
    EXPECT_EQ(eight, (CellStyle{COLOR_BLACK, COLOR_WHITE, true}));
    EXPECT_GE(contrast(0x7F7F7F, 0xE5E5E5), 2.0); // the helper, as at the top
}

} // namespace
