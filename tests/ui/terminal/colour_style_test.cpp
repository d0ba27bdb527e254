#include "ui/screen.h"
#include "ui/terminal/colour_style.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace {

using ui::attribute;
using ui::terminal::CellStyle;
using ui::terminal::styleFor;
using ui::terminal::terminalColour;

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

TEST(ColourStyle, EachTerminalShowsWhatItCan) {
    struct Case {
        std::uint8_t attr;
        int colours;
        CellStyle style;
    };
    const Case cases[] = {
        // Sixteen colours or more: exact.
        {attribute(ui::Blue, ui::BrightWhite), 256, {8 + COLOR_WHITE, COLOR_BLUE}},
        {attribute(ui::LightBlue, ui::Yellow), 16, {8 + COLOR_YELLOW, 8 + COLOR_BLUE}},
        // Eight: a bright foreground is bold, a bright background dims.
        {attribute(ui::Blue, ui::BrightWhite), 8, {COLOR_WHITE, COLOR_BLUE, true}},
        {attribute(ui::LightBlue, ui::LightGrey), 8, {COLOR_WHITE, COLOR_BLUE}},
        // None: light backgrounds in reverse video, bright foregrounds bold.
        {attribute(ui::Black, ui::LightGrey), 0, {-1, -1, false, false}},
        {attribute(ui::LightGrey, ui::Black), 0, {-1, -1, false, true}},
        {attribute(ui::Blue, ui::BrightWhite), 0, {-1, -1, true, false}},
        {attribute(ui::Brown, ui::Black), 2, {-1, -1, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(styleFor(c.attr, c.colours), c.style)
            << "attribute " << int(c.attr) << " with " << c.colours << " colours";
}

} // namespace
