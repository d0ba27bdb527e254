#include "toolkit_fixture.h"
#include "ui/text_box.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::button;
using testing::textBox;
using testing::window;

class ModalTest : public testing::ToolkitTest {};

TEST_F(ModalTest, AModalFormRunsANestedLoopAndReturnsWhenItIsUnloaded) {
    toolkit.defineForm(window("Main", {0, 0, 80, 25}, {textBox("Field", 0, {0, 0, 10, 1})}));
    toolkit.defineForm(
        window("Ask", {20, 5, 30, 8},
               {button("Yes", {2, 3, 8, 1}, "Yes"), button("No", {12, 3, 8, 1}, "No")}));
    std::string answer;
    std::vector<std::string> log;
    toolkit.addBinder("Ask", [&](Form& ask) {
        ask.onClick("Yes", [&](int) {
            answer = "yes";
            ask.unload();
        });
        ask.onClick("No", [&](int) {
            answer = "no";
            ask.hide();
        });
    });
    toolkit.addBinder("Main", [&](Form& main) {
        main.onKeyDown("Field", [&](int, KeyArgs& key) {
            if (key.code != key::F1 || key.typed)
                return;
            toolkit.form("Ask").showModal();
            log.push_back("returned with " + answer);
        });
    });
    toolkit.run("Main");
    screen.key("F1");
    screen.check([&] {
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(screen.text(23, 9, 8), "< Yes  >");
        // Input goes to the modal form only: a click on the form beneath rings the bell.
    });
    screen.click(2, 20);
    screen.key("Tab");
    screen.key("Enter");
    toolkit.runPending();
    EXPECT_EQ(log, (std::vector<std::string>{"returned with no"}));
    EXPECT_EQ(screen.bells(), 1);
    EXPECT_TRUE(toolkit.isLoaded("Ask")); // hidden, not unloaded
    // Shown again, it keeps its state: the focus is still on "No".
    screen.key("F1");
    screen.key("Shift+Tab");
    screen.key("Enter");
    toolkit.runPending();
    EXPECT_EQ(log.back(), "returned with yes");
    EXPECT_FALSE(toolkit.isLoaded("Ask"));
}

TEST_F(ModalTest, QuitLeavesEveryNestedLoopAtOnceWithItsCode) {
    toolkit.defineForm(window("Main", {0, 0, 80, 25}, {textBox("Field", 0, {0, 0, 10, 1})}));
    toolkit.defineForm(window("Ask", {20, 5, 30, 8}, {textBox("Field", 0, {1, 1, 10, 1})}));
    toolkit.defineForm(window("Sure", {25, 8, 30, 8}, {textBox("Field", 0, {1, 1, 10, 1})}));
    std::vector<std::string> log;
    // F1 in Main opens Ask, F1 in Ask opens Sure, q quits; each logs what follows.
    for (const char* name : {"Main", "Ask", "Sure"}) {
        toolkit.addBinder(name, [&, name = std::string(name)](Form& form) {
            form.onUnload([&log, name](int&) { log.push_back("unload " + name); });
            form.onKeyDown("Field", [&, name](int, KeyArgs& key) {
                if (key.code == 'q')
                    toolkit.quit(3);
                if (key.code != key::F1 || key.typed)
                    return;
                toolkit.form(name == "Main" ? "Ask" : "Sure").showModal();
                log.push_back("after the modal of " + name);
            });
        });
    }
    screen.key("F1");
    screen.key("F1");
    screen.type("qz");
    EXPECT_EQ(toolkit.run("Main"), 3);
    EXPECT_EQ(toolkit.exitCode(), 3);
    EXPECT_TRUE(log.empty());           // neither what followed the modal loops nor an Unload ran
    EXPECT_FALSE(screen.scriptEmpty()); // the "z" was never read
    EXPECT_EQ(toolkit.runPending(), 3);
    EXPECT_FALSE(screen.scriptEmpty());
    EXPECT_TRUE(toolkit.isLoaded("Sure"));
}

struct BoxCase {
    int buttons;
    std::vector<const char*> keys;
    int answer;
};

// The case as it is listed and reported: the buttons and the keys ("OK Cancel: Tab Enter").
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << (c.buttons == 1 ? "OK Cancel:" : "OK:");
    for (const char* key : c.keys)
        *out << ' ' << key;
}

class MessageBoxKeys : public ModalTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxKeys, EnterPicksTheFocusedButtonAndEscCancels) {
    for (const char* key : GetParam().keys)
        screen.key(key);
    EXPECT_EQ(toolkit.messageBox("Sure?", GetParam().buttons, ""), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Table, MessageBoxKeys,
                         ::testing::Values(BoxCase{0, {"Enter"}, 1}, BoxCase{0, {"Esc"}, 1},
                                           BoxCase{0, {"Space"}, 1}, BoxCase{1, {"Enter"}, 1},
                                           BoxCase{1, {"Esc"}, 2}, BoxCase{1, {"Tab", "Enter"}, 2},
                                           BoxCase{1, {"Tab", "Esc"}, 2},
                                           BoxCase{1, {"Tab", "Tab", "Enter"}, 1},
                                           BoxCase{1, {"Shift+Tab", "Enter"}, 2},
                                           BoxCase{1, {"x", "Enter"}, 1}));

TEST_F(ModalTest, MessageBoxIsCentredWithItsTitleAndPromptSpacesAndTakesTheMouse) {
    screen.check([&] {
        // The buttons need 22 columns, 2 of margin each side, the border: 28 wide, from 26.
        EXPECT_EQ(screen.text(26, 8, 28), "┌───────── Menus ──────────┐");
        EXPECT_EQ(screen.text(26, 10, 28), "│    "
                                           "   No such Menu   "
                                           "    │");
        EXPECT_EQ(screen.text(26, 12, 28), "│  <  OK  >  <  Cancel  >  │");
        EXPECT_EQ(screen.text(26, 14, 28), "└──────────────────────────┘");
        EXPECT_EQ(screen.attributeAt(30, 10), attribute(LightGrey, Black));
        EXPECT_EQ(screen.attributeAt(32, 12), attribute(Black, LightGrey)); // OK has the focus
    });
    screen.click(44, 12);
    EXPECT_EQ(toolkit.messageBox("   No such Menu   ", 1, "Menus"), 2);
    screen.check([&] { EXPECT_EQ(screen.text(26, 8, 28), "┌──────────────────────────┐"); });
    screen.click(32, 12);
    EXPECT_EQ(toolkit.messageBox("   No such Menu   ", 1), 1);
}

TEST_F(ModalTest, ALongPromptWrapsAndTheBoxStaysWithinRows0To23) {
    const std::string prompt = "  Update " + std::string(60, 'A') + " " + std::string(300, 'b');
    screen.check([&] {
        EXPECT_EQ(screen.text(4, 5, 12), "┌───────────");
        EXPECT_EQ(screen.text(4, 7, 12), "│    Update ");
        EXPECT_EQ(screen.text(4, 8, 7), "│  AAAA");
        EXPECT_EQ(screen.text(4, 9, 7), "│  bbbb");
    });
    screen.key("Enter");
    EXPECT_EQ(toolkit.messageBox(prompt, 0, ""), 1);

    screen.check([&] {
        EXPECT_EQ(screen.text(4, 0, 3), "┌──");
        EXPECT_NE(screen.row(21).find("<  OK  >"), std::string::npos);
        EXPECT_EQ(screen.text(4, 23, 3), "└──");
        EXPECT_EQ(screen.row(24), std::string(80, ' '));
    });
    screen.key("Enter");
    EXPECT_EQ(toolkit.messageBox(std::string(3000, 'c'), 0, ""), 1);
}

TEST_F(ModalTest, InputBoxReturnsTheTypedTextOnEnterOrOkAndNothingOnEscOrCancel) {
    screen.type("12");
    screen.key("Enter");
    EXPECT_EQ(toolkit.inputBox("Enter menu number for list:"), "12");
    screen.type("7");
    screen.key("Esc");
    EXPECT_EQ(toolkit.inputBox("Enter menu number for list:"), "");
    screen.type("7");
    screen.key("Tab");
    screen.key("Enter");
    EXPECT_EQ(toolkit.inputBox("Enter menu number for list:"), "7");
    screen.type("7");
    screen.key("Tab");
    screen.key("Tab");
    screen.key("Enter");
    EXPECT_EQ(toolkit.inputBox("Enter menu number for list:"), "");
    screen.key("Enter");
    EXPECT_EQ(toolkit.inputBox("Enter menu number for list:"), "");
}

TEST_F(ModalTest, InputBoxShowsThePromptAndTheFieldWithTheCaret) {
    screen.type("42");
    screen.check([&] {
        EXPECT_NE(screen.row(8).find("Enter menu number for list:"), std::string::npos);
        ASSERT_TRUE(screen.caret());
        EXPECT_EQ(screen.text(screen.caret()->x - 2, screen.caret()->y, 2), "42");
    });
    screen.key("Enter");
    EXPECT_EQ(toolkit.inputBox("Enter menu number for list:"), "42");
}

TEST_F(ModalTest, AScriptThatRunsDryInsideAModalLoopFailsInsteadOfHanging) {
    screen.key("Tab");
    try {
        toolkit.messageBox("   No Menu's to change to   ", 1);
        FAIL() << "the box should not return without an answer";
    } catch (const InputEndedInModal& error) {
        EXPECT_STREQ(error.what(), "the input ended inside the modal loop of message box "
                                   "\"   No Menu's to change to   \"");
    }
    // The box is gone from the screen.
    EXPECT_EQ(toolkit.windows().size(), 0u);
}

} // namespace
} // namespace ui
