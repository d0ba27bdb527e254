#include "ui/screen.h"
#include "ui/terminal/colour_pairs.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <set>

namespace {

using ui::attribute;
using ui::terminal::CellStyle;
using ui::terminal::ColourPairs;
using ui::terminal::PairDefinition;

CellStyle existing(int pair, bool bold = false, bool reverse = false) {
    return {pair, bold, reverse, std::nullopt};
}
CellStyle fresh(int pair, int cursesForeground, int cursesBackground, bool bold = false) {
    return {pair, bold, false, PairDefinition{pair, cursesForeground, cursesBackground}};
}

TEST(ColourPairs, CursesNumbersSwapRedAndBlue) {
    const std::pair<int, int> pcToCurses[] = {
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
    for (auto [pc, curses] : pcToCurses)
        EXPECT_EQ(ColourPairs::cursesColour(pc), curses) << pc;
}

TEST(ColourPairs, WithSixteenColoursEachCombinationGetsItsOwnPairOnFirstUse) {
    ColourPairs pairs(256, 65536);
    const CellStyle first = pairs.styleFor(attribute(ui::Blue, ui::BrightWhite));
    EXPECT_EQ(first, fresh(1, 8 + COLOR_WHITE, COLOR_BLUE));
    EXPECT_EQ(pairs.styleFor(attribute(ui::Blue, ui::BrightWhite)), existing(1));
    EXPECT_EQ(pairs.styleFor(attribute(ui::LightBlue, ui::BrightWhite)),
              fresh(2, 8 + COLOR_WHITE, 8 + COLOR_BLUE));
}

TEST(ColourPairs, WithEightColoursBrightForegroundIsBoldAndBrightBackgroundDims) {
    ColourPairs pairs(8, 64);
    const CellStyle whiteOnBlue = pairs.styleFor(attribute(ui::Blue, ui::BrightWhite));
    EXPECT_EQ(whiteOnBlue, fresh(1, COLOR_WHITE, COLOR_BLUE, true));
    EXPECT_EQ(pairs.styleFor(attribute(ui::LightBlue, ui::BrightWhite)), existing(1, true));
    EXPECT_EQ(pairs.styleFor(attribute(ui::Blue, ui::LightGrey)), existing(1, false));
}

TEST(ColourPairs, WhenPairsRunOutTheNearestExistingPairServes) {
    ColourPairs pairs(16, 3); // pair 0 is the terminal's: two to hand out
    EXPECT_TRUE(pairs.styleFor(attribute(ui::Black, ui::LightGrey)).define);
    EXPECT_TRUE(pairs.styleFor(attribute(ui::Blue, ui::BrightWhite)).define);
    EXPECT_EQ(pairs.styleFor(attribute(ui::Black, ui::BrightWhite)), existing(1));
    EXPECT_EQ(pairs.styleFor(attribute(ui::LightBlue, ui::Yellow)), existing(2));
}

TEST(ColourPairs, SixtyFourPairsServeEveryAttributeWithoutFailing) {
    ColourPairs pairs(8, 64);
    std::set<int> defined;
    for (int attr = 0; attr < 256; ++attr) {
        const CellStyle style = pairs.styleFor(static_cast<std::uint8_t>(attr));
        EXPECT_GE(style.pair, 1);
        EXPECT_LE(style.pair, 63);
        if (style.define) {
            EXPECT_TRUE(defined.insert(style.define->pair).second) << "pair defined twice";
        }
    }
    EXPECT_EQ(defined.size(), 63u);
}

TEST(ColourPairs, WithoutColourLightBackgroundsShowInReverse) {
    ColourPairs pairs(0, 0);
    EXPECT_EQ(pairs.styleFor(attribute(ui::Black, ui::LightGrey)), existing(0, false, false));
    EXPECT_EQ(pairs.styleFor(attribute(ui::LightGrey, ui::Black)), existing(0, false, true));
    EXPECT_EQ(pairs.styleFor(attribute(ui::Blue, ui::BrightWhite)), existing(0, true, false));
}

} // namespace
