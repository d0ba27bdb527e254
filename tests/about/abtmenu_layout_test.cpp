#include "about/abtmenu_layout.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu_item.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolkit_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

class Layouts : public testing::ToolkitTest {
  protected:
    Layouts() { toolkit.defineForm(about::abtmenuLayout()); }
};

TEST_F(Layouts, AboutBoxPlacesItsFramesAndLabelsRelativeToTheirContainers) {
    toolkit.run("Abtmenu");
    const std::vector<std::string> expected{
        "┌[■]─────────────────── About Quorvanta ───────────────────────┐",
        "│  ┌───────────────────────────────────────────────────────┐   │",
        "│  │ o            ┌──────────────────────────┐           o │   │",
        "│  │              │    Quorvanta Software    │             │   │",
        "│  │              └──────────────────────────┘             │   │",
        "│  │   ┌───────────────────────────────────────────────┐   │   │",
        "│  │   │     Menus that keep your programs at hand     │   │   │",
        "│  │   │   Set-up, training and support by telephone   │   │   │",
        "│  │   │                                               │   │   │",
        "│  │   │         Support line (555) 010-4477           │   │   │",
        "│  │   │                                               │   │   │",
        "│  │   │        Copyright (c) Quorvanta Software       │   │   │",
        "│  │ o └───────────────────────────────────────────────┘ o │   │",
        "│  └───────────────────────────────────────────────────────┘   │",
        "│                        ┌──────────┐                          │",
        "│                        │    OK    │                          │",
        "│                        └──────────┘                          │",
        "└──────────────────────────────────────────────────────────────┘",
    };
    for (int row = 0; row < 18; ++row)
        EXPECT_EQ(screen.text(9, 3 + row, 64), expected[static_cast<std::size_t>(row)])
            << "row " << 3 + row;
    EXPECT_EQ(screen.row(2), std::string(80, ' '));
    EXPECT_EQ(screen.text(73, 10, 7), "       ");

    // The client area starts inside the border at (10, 4); Frame1's inside at (13, 5);
    // Frame2's inside at (17, 9). The telephone line is yellow on blue across its 36 cells.
    EXPECT_EQ(screen.attributeAt(10, 4), attribute(LightGrey, Black));
    EXPECT_EQ(screen.attributeAt(22, 12), attribute(Blue, Yellow));
    EXPECT_EQ(screen.attributeAt(57, 12), attribute(Blue, Yellow));
    EXPECT_EQ(screen.attributeAt(21, 12), attribute(LightGrey, Black));
    EXPECT_EQ(screen.attributeAt(58, 12), attribute(LightGrey, Black));
    EXPECT_EQ(screen.attributeAt(25, 14), attribute(LightGrey, Black));
    // The OK button is the only control that takes the focus: its caption shows reversed.
    EXPECT_EQ(screen.attributeAt(39, 18), attribute(Black, LightGrey));
    EXPECT_EQ(screen.attributeAt(38, 18), attribute(LightGrey, Black));
    EXPECT_FALSE(screen.caret());
}

TEST_F(Layouts, AboutBoxRightsNoticeAndAuthorCreditFitTheirLabel) {
    EXPECT_EQ(about::kRightsNotice.substr(0, 4), "Copy");
    EXPECT_NE(about::kAuthorCredit.substr(0, 4), "Copy");
    EXPECT_LE(about::kRightsNotice.size(), 44u);
    EXPECT_LE(about::kAuthorCredit.size(), 44u);
    EXPECT_EQ(toolkit.form("Abtmenu").control<Timer>("Timer1").interval(), 7500);
    EXPECT_TRUE(windowOf(toolkit.form("Abtmenu")).controls().menuTitles().empty());
}

} // namespace
} // namespace ui
