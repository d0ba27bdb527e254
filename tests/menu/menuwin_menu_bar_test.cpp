#include "menu/menuwin_layout.h"
#include "ui/form_window.h"
#include "ui/headless/headless_backend.h"
#include "ui/menu_bar_palette.h"
#include "ui/menu_item.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

// Where the main window's menus lie (maximized: the menu-bar row is row 1):
//   "Menu   " title at columns 2 to 10, its drop-down at (2, 2), 17 wide, commands on rows
//   3 (Maintenance), 4 (Change Menu), 6 (Edit, with its sub-menu at (19, 5): Autoexec on
//   row 6, Config on row 7), 8 (Dos Shell) and 10 (Exit);
//   "Help" title at columns 11 to 16, its drop-down at (11, 2): About on row 3, Help on 4.
constexpr int kMenuTitleX = 3, kHelpTitleX = 12, kBarRow = 1;
constexpr int kMenuDropX = 4, kSubMenuX = 21, kHelpDropX = 14;

class MainMenuBarTest : public testing::Test {
  protected:
    MainMenuBarTest() {
        toolkit.defineForm(menu::menuwinLayout());
        toolkit.addBinder("Menuwin", [this](Form& form) {
            for (const char* name : {"AddMenu", "ChgMenu", "AutoexecMnu", "ConfigMnu",
                                     "DosShellMnu", "ExitMnu", "AboutMnu", "HelpMainMnu"})
                form.onClick(name, [this, name](int) {
                    chosen.push_back(name);
                    rowsWhenChosen = {screen.row(3), screen.row(6)};
                });
            form.onPaint([this] { ++paints; });
            form.onKeyDown([this](KeyArgs& key) { formKeys.push_back(key.code); });
        });
    }

    void keys(std::initializer_list<const char*> names) {
        for (const char* name : names)
            screen.key(name);
    }
    void run() { toolkit.run("Menuwin"); }
    void runMore() { toolkit.runPending(); }
    // The highlighted title or command shows on the highlight's background.
    bool lit(int x, int y) const {
        return background(screen.attributeAt(x, y)) == background(kMenuPalette.highlight);
    }
    bool dropDownShows(std::string_view caption, int y) const {
        return screen.row(y).find(caption) != std::string::npos;
    }

    HeadlessBackend screen;
    Toolkit toolkit{screen};
    std::vector<std::string> chosen;
    std::vector<std::string> rowsWhenChosen;
    std::vector<int> formKeys;
    int paints = 0;
};

TEST_F(MainMenuBarTest, ShowsTheTitlesWithTheirOwnSpaces) {
    run();
    EXPECT_EQ(screen.text(2, kBarRow, 15), " Menu     Help ");
    EXPECT_EQ(screen.attributeAt(kMenuTitleX, kBarRow), kMenuPalette.normal);
}

TEST_F(MainMenuBarTest, F10AndTheArrowsReachACommandOfTheSubMenu) {
    keys({"F10"});
    screen.check([&] {
        EXPECT_TRUE(lit(kMenuTitleX, kBarRow));
        EXPECT_FALSE(dropDownShows("Maintenance", 3)); // active, not yet open
    });
    keys({"Right"});
    screen.check([&] { EXPECT_TRUE(lit(kHelpTitleX, kBarRow)); });
    keys({"Right", "Down"}); // round the end, back to "Menu   ", and open it
    screen.check([&] {
        EXPECT_TRUE(lit(kMenuDropX, 3));
        EXPECT_EQ(screen.text(16, 6, 1), "►"); // "Edit " opens a sub-menu
    });
    keys({"Down", "Down"}); // the separator is passed over
    screen.check([&] { EXPECT_TRUE(lit(kMenuDropX, 6)); });
    keys({"Right"});
    screen.check([&] {
        EXPECT_TRUE(dropDownShows("Autoexec", 6));
        EXPECT_TRUE(lit(kSubMenuX, 6));
    });
    keys({"Down", "Enter"});
    run();
    EXPECT_EQ(chosen, std::vector<std::string>{"ConfigMnu"});
}

TEST_F(MainMenuBarTest, AChosenCommandRunsOnceTheMenuIsOffTheScreen) {
    keys({"F10", "Down", "Down", "Down", "Right", "Enter"});
    run();
    ASSERT_EQ(chosen, std::vector<std::string>{"AutoexecMnu"});
    ASSERT_EQ(rowsWhenChosen.size(), 2u);
    EXPECT_EQ(rowsWhenChosen[0].find("Maintenance"), std::string::npos);
    EXPECT_EQ(rowsWhenChosen[1].find("Autoexec"), std::string::npos);
    EXPECT_FALSE(windowOf(toolkit.form("Menuwin")).menus().back()->active());
}

TEST_F(MainMenuBarTest, ADisabledCommandIsDimmedPassedOverAndNeverChosen) {
    run();
    toolkit.form("Menuwin").menuItem("DosShellMnu").setEnabled(false);
    keys({"F10", "Down", "Up"}); // from the first command round to the last, E&xit
    screen.check([&] {
        EXPECT_TRUE(lit(kMenuDropX, 10));
        EXPECT_EQ(screen.attributeAt(kMenuDropX, 8), kMenuPalette.disabled);
    });
    keys({"Up"}); // over the separator and the disabled "&Dos Shell" to "Edit "
    screen.check([&] { EXPECT_TRUE(lit(kMenuDropX, 6)); });
    keys({"d"}); // its access key does nothing
    screen.click(kMenuDropX, 8);
    screen.check([&] { EXPECT_TRUE(lit(kMenuDropX, 6)); }); // still open, as it was
    runMore();
    EXPECT_TRUE(chosen.empty());
}

TEST_F(MainMenuBarTest, AnAccessKeyChoosesInsideAnOpenMenu) {
    keys({"F10", "Down", "x"});
    keys({"F10", "Right", "Down", "A"}); // either case
    run();
    EXPECT_EQ(chosen, (std::vector<std::string>{"ExitMnu", "AboutMnu"}));
}

TEST_F(MainMenuBarTest, AccessKeysAreMarkedAndTheAmpersandIsNotDrawn) {
    keys({"F10", "Right", "Down"});
    screen.check([&] {
        EXPECT_EQ(screen.text(13, 3, 9), "  About  ");
        EXPECT_EQ(screen.attributeAt(15, 3), kMenuPalette.highlightAccessKey); // the A
        EXPECT_EQ(screen.attributeAt(16, 3), kMenuPalette.highlight);
        EXPECT_EQ(screen.text(13, 4, 6), "  Help");
        EXPECT_EQ(screen.attributeAt(15, 4), kMenuPalette.accessKey); // the H
    });
    run();
}

TEST_F(MainMenuBarTest, TheSharedAccessKeyMovesBetweenItsCommandsAndEnterChooses) {
    keys({"F10", "Down", "m"});
    screen.check([&] { EXPECT_TRUE(lit(kMenuDropX, 4)); }); // "Change &Menu"
    keys({"M"});
    screen.check([&] { EXPECT_TRUE(lit(kMenuDropX, 3)); }); // "&Maintenance" again
    run();
    EXPECT_TRUE(chosen.empty());
    keys({"Enter"});
    runMore();
    EXPECT_EQ(chosen, std::vector<std::string>{"AddMenu"});
}

TEST_F(MainMenuBarTest, EscClosesOneLevelAtATime) {
    keys({"F10", "Down", "Down", "Down", "Right", "Esc"});
    screen.check([&] {
        EXPECT_FALSE(dropDownShows("Autoexec", 6));
        EXPECT_TRUE(lit(kMenuDropX, 6));
    });
    keys({"Esc"});
    screen.check([&] {
        EXPECT_FALSE(dropDownShows("Maintenance", 3));
        EXPECT_TRUE(lit(kMenuTitleX, kBarRow));
    });
    keys({"Esc"});
    screen.check([&] { EXPECT_FALSE(lit(kMenuTitleX, kBarRow)); });
    keys({"Alt+M"}); // the bar is closed: Alt+letter goes on to the form
    run();
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(formKeys, std::vector<int>{'M'});
}

TEST_F(MainMenuBarTest, LeftAndRightInAnOpenDropDownMoveToTheNextTitle) {
    keys({"F10", "Down", "Right"});
    screen.check([&] { EXPECT_TRUE(dropDownShows("About", 3)); });
    keys({"Left", "Down", "Down", "Right", "Left"}); // this Left closes the sub-menu only
    screen.check([&] {
        EXPECT_FALSE(dropDownShows("Autoexec", 6));
        EXPECT_TRUE(lit(kMenuDropX, 6));
    });
    run();
}

TEST_F(MainMenuBarTest, F9ActivatesTheBarToo) {
    keys({"F9", "Down", "Enter"});
    run();
    EXPECT_EQ(chosen, std::vector<std::string>{"AddMenu"});
}

TEST_F(MainMenuBarTest, AClickOnATitleOpensItAndAClickOnACommandChoosesIt) {
    screen.click(kHelpTitleX, kBarRow);
    screen.check([&] { EXPECT_TRUE(dropDownShows("About", 3)); });
    screen.click(kHelpDropX, 4);
    screen.click(kMenuTitleX, kBarRow);
    screen.click(kMenuDropX, 6); // "Edit " opens its sub-menu
    screen.click(kSubMenuX, 6);
    run();
    EXPECT_EQ(chosen, (std::vector<std::string>{"HelpMainMnu", "AutoexecMnu"}));
}

TEST_F(MainMenuBarTest, AClickElsewhereClosesTheMenuAndChoosesNothing) {
    screen.click(kMenuTitleX, kBarRow);
    screen.click(60, 20);
    screen.check([&] {
        EXPECT_FALSE(dropDownShows("Maintenance", 3));
        EXPECT_FALSE(lit(kMenuTitleX, kBarRow));
    });
    screen.click(kMenuTitleX, kBarRow);
    screen.click(kMenuTitleX, kBarRow); // a click on the open title closes it
    screen.check([&] { EXPECT_FALSE(dropDownShows("Maintenance", 3)); });
    run();
    EXPECT_TRUE(chosen.empty());
}

TEST_F(MainMenuBarTest, AClickOnATitleOfTheWindowUnderneathBringsItForwardAndOpensIt) {
    toolkit.defineForm({.name = "Front", .bounds = {20, 5, 30, 10}, .controlBox = false});
    run();
    toolkit.form("Front").show();
    runMore();
    screen.click(kHelpTitleX, kBarRow);
    screen.check([&] {
        EXPECT_EQ(toolkit.activeForm()->name(), "Menuwin");
        EXPECT_TRUE(dropDownShows("About", 3));
    });
    screen.click(kHelpDropX, 4);
    runMore();
    EXPECT_EQ(chosen, std::vector<std::string>{"HelpMainMnu"});
}

// A drop-down is not a window: closing it redraws what it covered without a Paint event.
TEST_F(MainMenuBarTest, UsingTheMenuBringsNoPaintEvent) {
    keys({"F10", "Down", "Down", "Down", "Right", "Esc", "Esc", "Esc"});
    screen.click(kHelpTitleX, kBarRow);
    screen.click(60, 20);
    run();
    EXPECT_EQ(paints, 1); // the first showing only
    EXPECT_EQ(screen.row(3).find("Maintenance"), std::string::npos);
}

TEST_F(MainMenuBarTest, ACheckedCommandShowsItsMark) {
    run();
    toolkit.form("Menuwin").menuItem("AboutMnu", 1).setChecked(true);
    keys({"F10", "Right", "Down"});
    screen.check([&] { EXPECT_EQ(screen.text(12, 3, 1), "•"); });
    runMore();
}

TEST_F(MainMenuBarTest, AHiddenCommandTakesNoRow) {
    run();
    toolkit.form("Menuwin").menuItem("AboutMnu", 1).setVisible(false);
    keys({"F10", "Right", "Down"});
    screen.check([&] {
        EXPECT_TRUE(dropDownShows("Help", 3));
        EXPECT_FALSE(dropDownShows("About", 3));
    });
    keys({"Enter"});
    runMore();
    EXPECT_EQ(chosen, std::vector<std::string>{"HelpMainMnu"});
}

} // namespace
} // namespace ui
