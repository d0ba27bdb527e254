#include "support/error_of.h"
#include "toolkit_fixture.h"
#include "ui/command_button.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::button;
using testing::label;
using testing::textBox;
using testing::window;
using text::ErrorCode;
using text::testing::errorOf;

class FocusTest : public testing::ToolkitTest {
  protected:
    FocusTest() {
        ControlLayout frame{.kind = &Frame::kind, .name = "Box", .bounds = {0, 4, 20, 4}};
        ControlLayout inFrame = textBox("Field", 3, {1, 0, 5, 1});
        inFrame.container = "Box";
        toolkit.defineForm(
            window("Tabs", {0, 0, 40, 12},
                   {textBox("Field", 0, {0, 0, 5, 1}), label("Caption", 0, {6, 0, 5, 1}, "x"),
                    textBox("Field", 1, {0, 1, 5, 1}), textBox("Field", 2, {0, 2, 5, 1}), frame,
                    inFrame, button("Ok", {0, 9, 6, 1}, "OK")}));
        Form& form = toolkit.form("Tabs");
        form.onGotFocus("Field", [this](int i) { events.push_back("got " + std::to_string(i)); });
        form.onLostFocus("Field", [this](int i) { events.push_back("lost " + std::to_string(i)); });
    }
    Form& form() { return toolkit.form("Tabs"); }
    std::string focusedName() {
        const Control* c = windowOf(form()).focus().focused();
        return c ? c->name() + std::to_string(c->index()) : "none";
    }
    std::vector<std::string> events;
};

TEST_F(FocusTest, TabAndShiftTabFollowTabOrderSkippingHiddenAndDisabledControls) {
    toolkit.run("Tabs");
    form().control<TextBox>("Field", 1).setEnabled(false);
    form().control<Frame>("Box").setVisible(false); // hides the field inside it too
    struct Step {
        const char* key;
        const char* focused;
    };
    const Step steps[] = {{"Tab", "Field2"},    {"Tab", "Ok0"},          {"Tab", "Field0"},
                          {"Shift+Tab", "Ok0"}, {"Shift+Tab", "Field2"}, {"Shift+Tab", "Field0"}};
    for (const Step& step : steps) {
        screen.key(step.key);
        toolkit.runPending();
        EXPECT_EQ(focusedName(), step.focused) << step.key;
    }
    form().control<Frame>("Box").setVisible(true);
    screen.key("Shift+Tab");
    screen.key("Shift+Tab");
    toolkit.runPending();
    EXPECT_EQ(focusedName(), "Field3");
}

TEST_F(FocusTest, LostFocusComesBeforeGotFocusAndTabIsNotDelivered) {
    int keysSeen = 0;
    form().onKeyDown("Field", [&](int, KeyArgs&) { ++keysSeen; });
    toolkit.run("Tabs");
    events.clear();
    screen.key("Tab");
    toolkit.runPending();
    EXPECT_EQ(events, (std::vector<std::string>{"lost 0", "got 1"}));
    EXPECT_EQ(keysSeen, 0);
}

TEST_F(FocusTest, SetFocusInsideLostFocusWinsOverTheMoveThatCausedIt) {
    form().onLostFocus("Field", [this](int i) {
        if (i == 1)
            form().control<TextBox>("Field", 3).setFocus();
    });
    toolkit.run("Tabs");
    form().control<TextBox>("Field", 1).setFocus();
    events.clear();
    screen.key("Tab"); // towards field 2
    toolkit.runPending();
    EXPECT_EQ(focusedName(), "Field3");
    EXPECT_EQ(events, (std::vector<std::string>{"lost 1", "got 3"}));
    // The same from a click on another control.
    form().control<TextBox>("Field", 1).setFocus();
    screen.click(2, 3); // field 2
    toolkit.runPending();
    EXPECT_EQ(focusedName(), "Field3");
}

TEST_F(FocusTest, SetFocusOnAControlThatCannotTakeItRaises) {
    form().control<TextBox>("Field", 2).setVisible(false);
    EXPECT_EQ(errorOf([&] { form().control<TextBox>("Field", 2).setFocus(); }),
              ErrorCode::IllegalFunctionCall);
    EXPECT_EQ(errorOf([&] { form().control<Label>("Caption").setFocus(); }),
              ErrorCode::IllegalFunctionCall);
}

TEST_F(FocusTest, WhenTheFocusedControlIsHiddenTheFirstThatCanTakesIt) {
    toolkit.run("Tabs");
    form().control<TextBox>("Field", 2).setFocus();
    form().control<TextBox>("Field", 2).setVisible(false);
    toolkit.runPending();
    EXPECT_EQ(focusedName(), "Field0");
}

TEST_F(FocusTest, TheFocusedTextBoxShowsItsCaretAndTheColoursItsHandlersSet) {
    form().onGotFocus("Field", [this](int i) {
        form().control<TextBox>("Field", i).setBackColor(Red);
        form().control<TextBox>("Field", i).setForeColor(BrightWhite);
    });
    form().onLostFocus("Field", [this](int i) {
        form().control<TextBox>("Field", i).setBackColor(LightGrey);
        form().control<TextBox>("Field", i).setForeColor(Black);
    });
    toolkit.run("Tabs");
    EXPECT_EQ(screen.attributeAt(3, 1), attribute(Red, BrightWhite));
    screen.key("Tab");
    toolkit.runPending();
    EXPECT_EQ(screen.attributeAt(3, 1), attribute(LightGrey, Black));
    EXPECT_EQ(screen.attributeAt(3, 2), attribute(Red, BrightWhite));
    EXPECT_EQ(screen.caret(), (Point{1, 2}));
}

} // namespace
} // namespace ui
