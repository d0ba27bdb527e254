#include "maint/conf_opt_layout.h"
#include "ui/form_window.h"
#include "ui/headless/headless_backend.h"
#include "ui/menu_bar_palette.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

// The maintenance window: its control box at (6, 3), its menu bar on row 4, and the
// control-box menu below the bar, "&Close" on row 6.
constexpr int kBoxX = 6, kBoxY = 3, kCloseX = 8, kCloseY = 6;

class ControlMenuTest : public testing::Test {
  protected:
    ControlMenuTest() {
        toolkit.defineForm(maint::confOptLayout());
        FormLayout plain = maint::confOptLayout();
        plain.name = "Plain";
        plain.controlBox = false;
        plain.menuBar.clear();
        toolkit.defineForm(plain);
        for (const char* name : {"ConfOpt", "Plain"})
            toolkit.addBinder(name, [this](Form& form) {
                form.onUnload([this](int& cancel) {
                    ++unloads;
                    cancel = keep;
                });
                form.onKeyDown([this](KeyArgs& key) { formKeys.push_back(key.code); });
                form.onKeyDown("OptText",
                               [this](int, KeyArgs& key) { formKeys.push_back(key.code); });
            });
    }

    bool menuShows() const { return screen.row(kCloseY).find("Close") != std::string::npos; }

    HeadlessBackend screen;
    Toolkit toolkit{screen};
    int unloads = 0;
    int keep = 0;
    std::vector<int> formKeys;
};

TEST_F(ControlMenuTest, F8OpensTheMenuAndCloseUnloadsTheForm) {
    screen.key("F8");
    screen.check([&] {
        EXPECT_TRUE(menuShows());
        EXPECT_EQ(screen.text(kBoxX, kCloseY - 1, 1), "┌"); // whole, below the menu bar
        EXPECT_EQ(screen.attributeAt(kCloseX, kCloseY), kMenuPalette.highlightAccessKey);
        EXPECT_EQ(screen.attributeAt(kCloseX + 1, kCloseY), kMenuPalette.highlight);
    });
    screen.key("Enter");
    toolkit.run("ConfOpt");
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(toolkit.isLoaded("ConfOpt"));
}

TEST_F(ControlMenuTest, AClickOnTheControlBoxOpensItAndAClickOnCloseUnloads) {
    screen.click(kBoxX, kBoxY);
    screen.check([&] { EXPECT_TRUE(menuShows()); });
    screen.click(kCloseX, kCloseY);
    toolkit.run("ConfOpt");
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(toolkit.isLoaded("ConfOpt"));
}

TEST_F(ControlMenuTest, TheUnloadEventCanKeepTheForm) {
    keep = 1;
    screen.key("F8");
    screen.key("c");
    toolkit.run("ConfOpt");
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(toolkit.isLoaded("ConfOpt"));
    EXPECT_FALSE(menuShows());
}

TEST_F(ControlMenuTest, EscOrAClickElsewhereClosesTheMenuAndKeepsTheForm) {
    screen.key("F8");
    screen.key("Esc");
    screen.check([&] { EXPECT_FALSE(menuShows()); });
    screen.click(kBoxX, kBoxY);
    screen.click(60, 20);
    screen.check([&] { EXPECT_FALSE(menuShows()); });
    screen.key("Esc"); // the menu is closed: Esc goes on to the form's field
    toolkit.run("ConfOpt");
    EXPECT_EQ(unloads, 0);
    EXPECT_EQ(formKeys, std::vector<int>{key::Escape});
}

TEST_F(ControlMenuTest, OnlyOneOfTheFormsMenusIsOpenAtATime) {
    const auto active = [&](int menu) {
        return windowOf(toolkit.form("ConfOpt")).menus()[menu]->active();
    };
    screen.key("F10");
    screen.key("F8"); // the active menu bar takes it
    screen.check([&] {
        EXPECT_FALSE(menuShows());
        EXPECT_TRUE(active(1));
    });
    screen.key("Esc");
    screen.key("F8");
    screen.key("F10"); // the open control-box menu takes it
    screen.check([&] {
        EXPECT_TRUE(menuShows());
        EXPECT_FALSE(active(1));
    });
    toolkit.run("ConfOpt");
    EXPECT_EQ(unloads, 0);
}

TEST_F(ControlMenuTest, AFormWithoutAControlBoxHasNoSuchMenu) {
    screen.key("F8");
    toolkit.run("Plain");
    EXPECT_FALSE(menuShows());
    EXPECT_EQ(formKeys, std::vector<int>{key::F1 + 7});
    EXPECT_TRUE(windowOf(toolkit.form("Plain")).menus().empty());
}

} // namespace
} // namespace ui
