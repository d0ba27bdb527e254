#include "ui/screen_diff.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(ScreenDiff, GivesOneSpanPerRunOfChangedCells) {
    ScreenBuffer before, after;
    after.at(3, 0).ch = 'a';
    after.at(4, 0).ch = 'b';
    after.at(6, 0).attr = attribute(Red, Yellow);
    after.at(0, 24).ch = 'z';
    after.at(79, 24).ch = 'z';
    const std::vector<Span> expected{{0, 3, 4}, {0, 6, 6}, {24, 0, 0}, {24, 79, 79}};
    EXPECT_EQ(changedSpans(before, after), expected);
}

TEST(ScreenDiff, SameScreensGiveNothingAndTheWholeScreenIsEveryRow) {
    ScreenBuffer screen;
    EXPECT_TRUE(changedSpans(screen, screen).empty());
    const auto whole = wholeScreen();
    ASSERT_EQ(whole.size(), 25u);
    EXPECT_EQ(whole.front(), (Span{0, 0, 79}));
    EXPECT_EQ(whole.back(), (Span{24, 0, 79}));
}

} // namespace
} // namespace ui
