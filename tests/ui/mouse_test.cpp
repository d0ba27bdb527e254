#include "toolkit_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::label;
using testing::window;

class MouseTest : public testing::ToolkitTest {
  protected:
    MouseTest() {
        toolkit.defineForm(
            window("Back", {0, 0, 40, 10}, {label("Word", 0, {1, 1, 10, 1}, "click me")}));
        toolkit.defineForm(window("Front", {20, 5, 30, 10}));
        toolkit.addBinder("Back", [this](Form& back) {
            back.onClick("Word", [this](int) { log.push_back("click"); });
            back.onDblClick("Word", [this](int) { log.push_back("double"); });
        });
    }
    std::vector<std::string> log;
};

TEST_F(MouseTest, ADoubleClickIsTwoQuickPressesOnOneRowOfAControlAndTwoSlowClicksAreNot) {
    toolkit.run("Back");
    screen.doubleClick(3, 2);
    screen.wait(Millis{2000});
    screen.click(3, 2);
    screen.wait(Millis{501});
    screen.click(3, 2);
    screen.wait(Millis{2000});
    screen.click(3, 2);
    screen.click(5, 2); // quick, and the hand drifted along the row: still a double click
    screen.wait(Millis{2000});
    screen.click(3, 2);
    screen.click(3, 6); // quick, but on no control: it breaks the double click off
    screen.click(3, 2);
    toolkit.runPending();
    EXPECT_EQ(log, (std::vector<std::string>{"click", "double", "click", "click", "click", "double",
                                             "click", "click"}));
}

TEST_F(MouseTest, AClickOnAFormUnderneathBringsItForward) {
    toolkit.run("Back");
    toolkit.form("Front").show();
    toolkit.runPending();
    EXPECT_EQ(toolkit.activeForm()->name(), "Front");
    EXPECT_EQ(screen.text(20, 5, 1), "┌");
    screen.click(30, 8); // a cell of Back that Front covers: Front gets it
    screen.click(5, 5);  // a cell of Back alone
    toolkit.runPending();
    EXPECT_EQ(toolkit.activeForm()->name(), "Back");
    EXPECT_EQ(screen.text(39, 5, 1), "│"); // Back's right border now lies over Front
}

TEST_F(MouseTest, TheControlBoxClosesTheFormUnlessItsUnloadCancels) {
    FormLayout closable = window("Closable", {0, 0, 30, 8});
    closable.controlBox = true;
    toolkit.defineForm(closable);
    int cancel = 1;
    toolkit.addBinder("Closable",
                      [&](Form& form) { form.onUnload([&](int& flag) { flag = cancel; }); });
    toolkit.run("Closable");
    EXPECT_EQ(screen.text(0, 0, 4), "┌[■]");
    screen.click(2, 0);
    screen.click(4, 2); // the Close of the control box's menu
    toolkit.runPending();
    EXPECT_TRUE(toolkit.isLoaded("Closable"));
    cancel = 0;
    screen.click(2, 0);
    screen.click(4, 2);
    toolkit.runPending();
    EXPECT_FALSE(toolkit.isLoaded("Closable"));
}

} // namespace
} // namespace ui
