#include "bootedit/edit_layout.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu_item.h"
#include "ui/text_area.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolkit_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

class Layouts : public testing::ToolkitTest {
  protected:
    Layouts() { toolkit.defineForm(bootedit::editLayout()); }
};

TEST_F(Layouts, EditorHasItsTextAreaAndFileMenu) {
    Form& edit = toolkit.form("Edit");
    EXPECT_NO_THROW(edit.control<TextArea>("Text1"));
    EXPECT_EQ(edit.menuItem("EditUpdMnu").caption(), "&Update");
    EXPECT_EQ(windowOf(edit).clientRect(), (Rect{2, 3, 77, 20}));
}

} // namespace
} // namespace ui
