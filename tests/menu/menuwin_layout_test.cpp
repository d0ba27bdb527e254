#include "toolkit_fixture.h"
#include "ui/label.h"
#include "ui/layouts/layouts.h"
#include "ui/list_box.h"
#include "ui/menu_item.h"
#include "ui/text_box.h"
#include "ui/timer.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

class Layouts : public testing::ToolkitTest {
  protected:
    Layouts() {
        toolkit.defineForm(layouts::menuwin());
        toolkit.defineForm(layouts::confOpt());
        toolkit.defineForm(layouts::edit());
        toolkit.defineForm(layouts::abtmenu());
    }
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

TEST_F(Layouts, MainWindowIsMaximizedWithItsMenuRowAndTheDateLabelAtRow21) {
    toolkit.run("Menuwin");
    Form& menuwin = toolkit.form("Menuwin");
    EXPECT_EQ(menuwin.clientRect(), (Rect{1, 2, 78, 22}));
    EXPECT_EQ(menuwin.menuRow(), (Rect{1, 1, 78, 1}));
    EXPECT_EQ(screen.text(0, 0, 4), "╔[■]");
    EXPECT_EQ(screen.text(34, 0, 13), " Quorvanta ══");
    EXPECT_EQ(screen.text(68, 23, 6), "Label2");
    EXPECT_EQ(screen.attributeAt(68, 23), attribute(Blue, LightCyan));
    EXPECT_EQ(screen.attributeAt(5, 1), attribute(LightGrey, Black));
    // The list is hidden as stored; the help frame shows its caption in its top border.
    EXPECT_FALSE(menuwin.list("MenuList1").visible());
    EXPECT_EQ(screen.text(21, 2, 13), "┌ Help Keys ─");
    EXPECT_EQ(screen.attributeAt(21, 2), attribute(Red, Blue));
    // The frame's inside starts at (22, 3): "ESC" is centred in element 7's 7 columns.
    EXPECT_EQ(screen.text(37, 20, 7), "  ESC  ");
    EXPECT_EQ(screen.attributeAt(39, 20), attribute(Red, BrightWhite));
    EXPECT_EQ(screen.text(24, 4, 6), "Label3");
    EXPECT_EQ(screen.attributeAt(24, 4), attribute(Red, Yellow));
}

TEST_F(Layouts, HelpLinesLongerThanTheirLabelsRunOnWithinTheFrame) {
    toolkit.run("Menuwin");
    Form& menuwin = toolkit.form("Menuwin");
    // 33 characters in a label 30 wide, at column 2 of a frame 35 wide inside.
    menuwin.label("HelpLabel", 3).setCaption("Alt-H = Help on Menu Entry Fields");
    // Beyond the frame's inside the text is cut.
    menuwin.label("HelpLabel", 4).setCaption(std::string(40, 'x'));
    toolkit.runPending();
    EXPECT_EQ(screen.text(24, 10, 34), "Alt-H = Help on Menu Entry Fields│");
    EXPECT_EQ(screen.attributeAt(56, 10), attribute(Red, Yellow));
    EXPECT_EQ(screen.text(24, 12, 35), std::string(33, 'x') + "│ ");
}

TEST_F(Layouts, MaintenanceWindowHasItsMenuAndSevenFieldsInIndexOrder) {
    toolkit.run("ConfOpt");
    Form& confOpt = toolkit.form("ConfOpt");
    EXPECT_EQ(confOpt.clientRect(), (Rect{5, 5, 70, 11}));
    EXPECT_EQ(screen.text(10, 6, 12), "Description:");
    EXPECT_EQ(screen.text(8, 8, 14), "Window Number:");
    EXPECT_EQ(screen.text(34, 8, 5), "Desc:");
    EXPECT_EQ(confOpt.textBox("OptText", 2).text(), "");
    for (int i : {0, 1, 3, 4, 5, 6})
        EXPECT_EQ(confOpt.textBox("OptText", i).text(), " ") << i;
    EXPECT_FALSE(confOpt.menuItem("AddMnu").enabled());
    EXPECT_FALSE(confOpt.menuItem("UpdMnu").enabled());
    EXPECT_FALSE(confOpt.menuItem("DelUpd").enabled());
    EXPECT_TRUE(confOpt.menuItem("ExitMnu").enabled());
    EXPECT_TRUE(confOpt.menuItem("Dummy").separator());
    // The focus starts in field 0, its one space selected.
    EXPECT_TRUE(confOpt.textBox("OptText", 0).hasFocus());
    EXPECT_EQ(confOpt.textBox("OptText", 0).selectedText(), " ");
}

TEST_F(Layouts, MenuBarsAreDataWithExactCaptionsIndexesAndSubMenus) {
    Form& menuwin = toolkit.form("Menuwin");
    ASSERT_EQ(menuwin.menuBar().size(), 2u);
    const MenuItem& menu = *menuwin.menuBar()[0];
    EXPECT_EQ(menu.caption(), "Menu   ");
    EXPECT_EQ(menu.index(), 1);
    ASSERT_EQ(menu.items().size(), 8u);
    EXPECT_EQ(menu.items()[3]->caption(), "Edit ");
    EXPECT_EQ(menu.items()[3]->items()[0]->name(), "AutoexecMnu");
    EXPECT_EQ(&menuwin.menuItem("AUTOEXECMNU"), menu.items()[3]->items()[0]);
    EXPECT_EQ(menuwin.menuItem("AboutMnu", 1).caption(), "  &About  ");
    EXPECT_EQ(menuwin.menuItem("HelpMainMnu").caption(), "  &Help");
    EXPECT_EQ(menuwin.menuItem("ExitMnu", 1).caption(), "E&xit");
    EXPECT_TRUE(menuwin.menuItem("DummyMnu", 1).separator());

    Form& edit = toolkit.form("Edit");
    EXPECT_EQ(edit.control("Text1").kind(), ControlKind::TextArea);
    EXPECT_EQ(edit.menuItem("EditUpdMnu").caption(), "&Update");
    EXPECT_EQ(edit.clientRect(), (Rect{2, 3, 77, 20}));
    EXPECT_TRUE(toolkit.form("Abtmenu").menuBar().empty());
}

TEST_F(Layouts, AboutBoxRightsNoticeAndAuthorCreditFitTheirLabel) {
    EXPECT_EQ(layouts::kAboutRightsNotice.substr(0, 4), "Copy");
    EXPECT_NE(layouts::kAboutAuthorCredit.substr(0, 4), "Copy");
    EXPECT_LE(layouts::kAboutRightsNotice.size(), 44u);
    EXPECT_LE(layouts::kAboutAuthorCredit.size(), 44u);
    EXPECT_EQ(toolkit.form("Abtmenu").timer("Timer1").interval(), 7500);
}

} // namespace
} // namespace ui
