#include "ui/terminal/screen_layout.h"

#include <gtest/gtest.h>

namespace {

using ui::terminal::layoutFor;

TEST(ScreenLayout, ShowsAsManyOfTheTwentyFiveRowsAsFit) {
    const struct {
        int columns, rows, shown;
    } cases[] = {{80, 25, 25}, {80, 24, 24}, {132, 50, 25}, {81, 24, 24}};
    for (const auto& c : cases) {
        const auto layout = layoutFor(c.columns, c.rows);
        EXPECT_EQ(layout.rows, c.shown) << c.columns << " x " << c.rows;
        EXPECT_EQ(layout.note, "");
    }
}

TEST(ScreenLayout, BelowEightyByTwentyFourShowsANoteThatFitsTheWidth) {
    EXPECT_EQ(layoutFor(60, 20).note, "Quorvanta needs 80 x 24 (now 60 x 20)");
    EXPECT_EQ(layoutFor(79, 30).note,
              "Quorvanta needs a terminal of at least 80 x 24 (this one is 79 x 30)");
    EXPECT_EQ(layoutFor(120, 23).note,
              "Quorvanta needs a terminal of at least 80 x 24 (this one is 120 x 23)");
    EXPECT_EQ(layoutFor(9, 3).note, "Quorvanta");
    EXPECT_EQ(layoutFor(79, 30).rows, 0);
}

} // namespace
