#include "about/about_box.h"
#include "about/abtmenu_layout.h"
#include "menu/menuwin_layout.h"
#include "ui/form_window.h"
#include "ui/headless/headless_backend.h"
#include "ui/label.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace about {
namespace {

using ui::Millis;

// The about box over the main window's layout (without the main window's own handlers).
class AboutBoxTest : public testing::Test {
  protected:
    AboutBoxTest() {
        toolkit.defineForm(menu::menuwinLayout());
        toolkit.defineForm(abtmenuLayout());
        aboutBox.install();
    }

    void chooseAbout() {
        for (const char* key : {"F10", "Right", "Down", "Enter"})
            screen.key(key);
    }
    // Notes the alternating line's caption and colour when the script gets here.
    void noteLine() {
        screen.check([this] {
            const ui::Label& line = toolkit.form("Abtmenu").control<ui::Label>("Label2", 3);
            lines.emplace_back(line.caption(), line.foreColor());
        });
    }

    ui::HeadlessBackend screen;
    ui::Toolkit toolkit{screen};
    AboutBox aboutBox{toolkit};
    std::vector<std::pair<std::string, int>> lines;
};

const std::pair<std::string, int> kNotice{std::string(kRightsNotice), ui::Black};
const std::pair<std::string, int> kCredit{std::string(kAuthorCredit), ui::Red};

TEST_F(AboutBoxTest, TheLineAlternatesStrictlyEverySevenAndAHalfSeconds) {
    chooseAbout();
    screen.check([&] {
        EXPECT_EQ(toolkit.activeForm()->name(), "Abtmenu");
        EXPECT_EQ(toolkit.activeForm()->caption(), "About Quorvanta Ver. 1.0");
        EXPECT_NE(screen.row(3).find("About Quorvanta Ver. 1.0"), std::string::npos);
    });
    noteLine();
    screen.wait(Millis{7499});
    noteLine();
    for (int tick = 0; tick < 3; ++tick) {
        screen.wait(tick == 0 ? Millis{1} : Millis{7500});
        noteLine();
    }
    // Shown on the screen as well: the credit in red, inside Frame2 at row 14.
    screen.check([&] {
        EXPECT_NE(screen.row(14).find(kAuthorCredit), std::string::npos);
        EXPECT_EQ(ui::foreground(screen.attributeAt(40, 14)), ui::Red);
    });
    screen.key("Enter"); // OK
    toolkit.run("Menuwin");
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{kNotice, kNotice, kCredit, kNotice,
                                                               kCredit}));
    EXPECT_FALSE(toolkit.isLoaded("Abtmenu"));
}

TEST_F(AboutBoxTest, EveryOpeningStartsFromTheNoticeInBlack) {
    chooseAbout();
    screen.wait(Millis{7500});
    noteLine();
    screen.key("Enter"); // OK, with the credit showing
    screen.wait(Millis{30000});
    chooseAbout();
    noteLine();
    screen.wait(Millis{7500});
    noteLine();
    screen.key("F8"); // the control box's menu: Close
    screen.key("Enter");
    chooseAbout();
    noteLine();
    screen.key("Enter");
    toolkit.run("Menuwin");
    EXPECT_EQ(lines,
              (std::vector<std::pair<std::string, int>>{kCredit, kNotice, kCredit, kNotice}));
    EXPECT_FALSE(toolkit.isLoaded("Abtmenu"));
}

} // namespace
} // namespace about
