#include "toolkit_fixture.h"
#include "ui/list_box.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::listBox;
using testing::window;

class PaintTest : public testing::ToolkitTest {
  protected:
    PaintTest() {
        toolkit.defineForm(window("Main", {0, 0, 60, 20}, {listBox("List", {1, 1, 30, 10})}));
        toolkit.defineForm(window("Side", {65, 0, 15, 5})); // beside any centred box
        toolkit.defineForm(window("Over", {10, 5, 20, 5})); // over part of Main
        for (const char* name : {"Main", "Side", "Over"})
            toolkit.addBinder(name, [this](Form& form) {
                form.onPaint([this, &form] { ++paints[form.name()]; });
            });
        toolkit.addBinder("Main", [this](Form& main) {
            main.onPaint([&main] {
                // As the main menu does: every paint puts the selection back on the first line.
                if (main.control<ListBox>("List").itemCount() > 0)
                    main.control<ListBox>("List").setSelectedIndex(0);
            });
            main.onKeyDown("List", [this](int, KeyArgs& key) {
                if (key.typed && key.code == 'm')
                    toolkit.messageBox("Hello");
            });
        });
    }
    std::map<std::string, int> paints;
};

TEST_F(PaintTest, ComesOnFirstShowAndAfterAMessageBoxThatCoveredTheFormClosesOnly) {
    toolkit.form("Side").show();
    toolkit.run("Main");
    EXPECT_EQ(paints["Main"], 1);
    EXPECT_EQ(paints["Side"], 1);

    ListBox& list = toolkit.form("Main").control<ListBox>("List");
    for (const char* item : {"a", "b", "c", "d", "e", "f"})
        list.addItem(item);
    list.setSelectedIndex(4);
    screen.key("Down"); // keys and redraws bring no paint
    screen.type("m");
    screen.check([&] {
        EXPECT_EQ(paints["Main"], 1);
        EXPECT_EQ(list.selectedIndex(), 5);
    });
    screen.key("Enter");
    toolkit.runPending();
    EXPECT_EQ(paints["Main"], 2);
    EXPECT_EQ(paints["Side"], 1); // the box never lay over it
    EXPECT_EQ(list.selectedIndex(), 0);
}

TEST_F(PaintTest, ComesWhenAFormThatLayOverItIsHiddenOrUnloaded) {
    toolkit.run("Main");
    toolkit.form("Over").show();
    toolkit.runPending();
    EXPECT_EQ(paints["Main"], 1);
    toolkit.form("Over").hide();
    toolkit.runPending();
    EXPECT_EQ(paints["Main"], 2);
    toolkit.form("Over").show();
    toolkit.runPending();
    EXPECT_EQ(paints["Over"], 2); // shown again after a hide: displayed afresh
    toolkit.form("Over").unload();
    toolkit.runPending();
    EXPECT_EQ(paints["Main"], 3);
    // A form that lay elsewhere uncovers nothing.
    toolkit.form("Side").show();
    toolkit.runPending();
    toolkit.form("Side").unload();
    toolkit.runPending();
    EXPECT_EQ(paints["Main"], 3);
}

TEST_F(PaintTest, ABoxOverAnotherFormOnlyUncoversThatForm) {
    // A form that holds the centred box's whole area: the box covers none of Main's cells
    // that were showing, so Main is not painted when it goes.
    toolkit.defineForm(window("Cover", {20, 3, 40, 15}));
    toolkit.addBinder("Cover", [this](Form& form) { form.onPaint([this] { ++paints["Cover"]; }); });
    toolkit.run("Main");
    toolkit.form("Cover").show();
    toolkit.runPending();
    screen.key("Enter");
    EXPECT_EQ(toolkit.messageBox("Hello"), 1);
    toolkit.runPending();
    EXPECT_EQ(paints["Cover"], 2);
    EXPECT_EQ(paints["Main"], 1);
}

TEST_F(PaintTest, TheToolkitRedrawsTheControlsWithoutAPaintHandler) {
    toolkit.run("Main");
    toolkit.form("Main").control<ListBox>("List").addItem("entry");
    toolkit.runPending();
    EXPECT_EQ(screen.text(3, 3, 5), "entry");
    EXPECT_EQ(paints["Main"], 1);
}

} // namespace
} // namespace ui
