#include "menu/menuwin_layout.h"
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
    Layouts() { toolkit.defineForm(menu::menuwinLayout()); }
};

TEST_F(Layouts, MainWindowIsMaximizedWithItsMenuRowAndTheDateLabelAtRow21) {
    toolkit.run("Menuwin");
    FormWindow& menuwin = windowOf(toolkit.form("Menuwin"));
    EXPECT_EQ(menuwin.clientRect(), (Rect{1, 2, 78, 22}));
    EXPECT_EQ(menuwin.menuRow(), (Rect{1, 1, 78, 1}));
    EXPECT_EQ(screen.text(0, 0, 4), "╔[■]");
    EXPECT_EQ(screen.text(34, 0, 13), " Quorvanta ══");
    EXPECT_EQ(screen.text(68, 23, 6), "Label2");
    EXPECT_EQ(screen.attributeAt(68, 23), attribute(Blue, LightCyan));
    EXPECT_EQ(screen.attributeAt(5, 1), attribute(LightGrey, Black));
    // The list is hidden as stored; the help frame shows its caption in its top border.
    EXPECT_FALSE(menuwin.control<ListBox>("MenuList1").visible());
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
    menuwin.control<Label>("HelpLabel", 3).setCaption("Alt-H = Help on Menu Entry Fields");
    // Beyond the frame's inside the text is cut.
    menuwin.control<Label>("HelpLabel", 4).setCaption(std::string(40, 'x'));
    toolkit.runPending();
    EXPECT_EQ(screen.text(24, 10, 34), "Alt-H = Help on Menu Entry Fields│");
    EXPECT_EQ(screen.attributeAt(56, 10), attribute(Red, Yellow));
    EXPECT_EQ(screen.text(24, 12, 35), std::string(33, 'x') + "│ ");
}

TEST_F(Layouts, MenuBarsAreDataWithExactCaptionsIndexesAndSubMenus) {
    Form& menuwin = toolkit.form("Menuwin");
    const auto& titles = windowOf(menuwin).controls().menuTitles();
    ASSERT_EQ(titles.size(), 2u);
    const MenuItem& menu = *titles[0];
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
}

} // namespace
} // namespace ui
