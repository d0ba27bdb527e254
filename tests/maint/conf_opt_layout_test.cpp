#include "maint/conf_opt_layout.h"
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
    Layouts() { toolkit.defineForm(maint::confOptLayout()); }
};

TEST_F(Layouts, MaintenanceWindowHasItsMenuAndSevenFieldsInIndexOrder) {
    toolkit.run("ConfOpt");
    Form& confOpt = toolkit.form("ConfOpt");
    EXPECT_EQ(windowOf(confOpt).clientRect(), (Rect{5, 5, 70, 11}));
    EXPECT_EQ(screen.text(10, 6, 12), "Description:");
    EXPECT_EQ(screen.text(8, 8, 14), "Window Number:");
    EXPECT_EQ(screen.text(34, 8, 5), "Desc:");
    EXPECT_EQ(confOpt.control<TextBox>("OptText", 2).text(), "");
    for (int i : {0, 1, 3, 4, 5, 6})
        EXPECT_EQ(confOpt.control<TextBox>("OptText", i).text(), " ") << i;
    EXPECT_FALSE(confOpt.menuItem("AddMnu").enabled());
    EXPECT_FALSE(confOpt.menuItem("UpdMnu").enabled());
    EXPECT_FALSE(confOpt.menuItem("DelUpd").enabled());
    EXPECT_TRUE(confOpt.menuItem("ExitMnu").enabled());
    EXPECT_TRUE(confOpt.menuItem("Dummy").separator());
    // The focus starts in field 0, its one space selected.
    EXPECT_TRUE(confOpt.control<TextBox>("OptText", 0).hasFocus());
    EXPECT_EQ(confOpt.control<TextBox>("OptText", 0).selectedText(), " ");
}

} // namespace
} // namespace ui
