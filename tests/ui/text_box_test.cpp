#include "text/limits.h"
#include "toolkit_fixture.h"
#include "ui/text_box.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::textBox;
using testing::window;

class TextBoxTest : public testing::ToolkitTest {
  protected:
    // Two borderless fields 5 wide, at screen (11, 11) and (11, 12), and one boxed field.
    TextBoxTest() {
        ControlLayout boxed = textBox("Boxed", 0, {0, 3, 8, 3}, "boxed");
        boxed.boxed = true;
        toolkit.defineForm(window("Fields", {10, 10, 30, 8},
                                  {textBox("Field", 0, {0, 0, 5, 1}, " "),
                                   textBox("Field", 1, {0, 1, 5, 1}, "hello"), boxed}));
        toolkit.run("Fields");
    }
    TextBox& field(int i) { return toolkit.form("Fields").control<TextBox>("Field", i); }
    void keys(std::initializer_list<const char*> names) {
        for (const char* name : names)
            screen.key(name);
        toolkit.runPending();
    }
};

TEST_F(TextBoxTest, FocusByTabSelectsTheWholeTextSoThatTypingReplacesIt) {
    ASSERT_TRUE(field(0).hasFocus());
    screen.type("ab");
    keys({"Tab"});
    EXPECT_EQ(field(0).text(), "ab");
    EXPECT_EQ(field(1).selectedText(), "hello");
    screen.type("X");
    keys({"Shift+Tab"});
    EXPECT_EQ(field(1).text(), "X");
    EXPECT_EQ(field(0).selectedText(), "ab");
}

TEST_F(TextBoxTest, EditingKeysWorkAroundTheCaret) {
    screen.type("abcd");
    keys({"Left", "Left", "Backspace", "Del"});
    EXPECT_EQ(field(0).text(), "ad");
    EXPECT_EQ(field(0).caretPosition(), 1u);
    keys({"Home", "Del", "End", "Backspace", "Backspace"});
    EXPECT_EQ(field(0).text(), "");
    screen.type("xyz");
    keys({"Home", "Shift+Right", "Shift+Right"});
    EXPECT_EQ(field(0).selectedText(), "xy");
    screen.type("Q");
    keys({"Shift+End"});
    EXPECT_EQ(field(0).selectedText(), "z");
    keys({"Shift+Home"});
    EXPECT_EQ(field(0).selectedText(), "Q");
    keys({"Right"});
    EXPECT_EQ(field(0).selectedText(), "");
    EXPECT_EQ(field(0).text(), "Qz");
}

TEST_F(TextBoxTest, TextLongerThanTheBoxScrollsToKeepTheCaretInView) {
    screen.type("abcdefgh");
    toolkit.runPending();
    // Five cells show "efgh" and the caret after them.
    EXPECT_EQ(field(0).scrollOffset(), 4u);
    EXPECT_EQ(screen.text(11, 11, 5), "efgh ");
    EXPECT_EQ(screen.caret(), (Point{15, 11}));
    keys({"Home"});
    EXPECT_EQ(screen.text(11, 11, 5), "abcde");
    EXPECT_EQ(screen.caret(), (Point{11, 11}));
    keys({"End", "Left", "Left", "Left", "Left", "Left"});
    EXPECT_EQ(screen.text(11, 11, 5), "defgh");
    EXPECT_EQ(screen.caret(), (Point{11, 11}));
    // The field next to it is not overwritten.
    EXPECT_EQ(screen.text(16, 11, 2), "  ");
}

TEST_F(TextBoxTest, ATextThatFitsItsBoxStaysWholeInViewFocusedOrNot) {
    keys({"Tab"}); // "hello" fills its five cells and is selected, the caret after it
    EXPECT_EQ(screen.text(11, 12, 5), "hello");
    EXPECT_EQ(screen.caret(), (Point{16, 12}));
    keys({"Tab"});
    EXPECT_EQ(screen.text(11, 12, 5), "hello");
    // A one-cell field, as the maintenance form's window number, shows what is typed in it.
    field(0).setWidth(1);
    keys({"Tab"});
    screen.type("3");
    toolkit.runPending();
    EXPECT_EQ(screen.text(11, 11, 1), "3");
    EXPECT_EQ(screen.caret(), (Point{12, 11}));
    keys({"Tab"});
    EXPECT_EQ(screen.text(11, 11, 1), "3");
}

TEST_F(TextBoxTest, TheSelectionShowsReversedWhileTheBoxHasTheFocus) {
    EXPECT_EQ(screen.attributeAt(11, 11), attribute(Black, LightGrey));
    keys({"Tab"});
    EXPECT_EQ(screen.attributeAt(11, 11), attribute(LightGrey, Black));
    EXPECT_EQ(screen.attributeAt(11, 12), attribute(Black, LightGrey));
}

TEST_F(TextBoxTest, AClickPlacesTheCaretWithoutSelecting) {
    screen.click(13, 12);
    toolkit.runPending();
    EXPECT_TRUE(field(1).hasFocus());
    EXPECT_EQ(field(1).caretPosition(), 2u);
    EXPECT_EQ(field(1).selectedText(), "");
    screen.type("-");
    toolkit.runPending();
    EXPECT_EQ(field(1).text(), "he-llo");
}

TEST_F(TextBoxTest, ABoxedFieldShowsItsTextInsideTheBox) {
    EXPECT_EQ(screen.text(11, 14, 8), "┌──────┐");
    EXPECT_EQ(screen.text(11, 15, 8), "│boxed │");
    keys({"Tab", "Tab", "End"});
    EXPECT_EQ(screen.caret(), (Point{17, 15}));
}

TEST_F(TextBoxTest, TextNeverGrowsBeyondTheLongestString) {
    field(0).setText(std::string(text::kMaxStringLength + 5, 'a'));
    EXPECT_EQ(field(0).text().size(), text::kMaxStringLength);
    keys({"End"});
    screen.type("b");
    toolkit.runPending();
    EXPECT_EQ(field(0).text().size(), text::kMaxStringLength);
    EXPECT_EQ(screen.bells(), 1);
    keys({"Backspace"});
    screen.type("b");
    toolkit.runPending();
    EXPECT_EQ(field(0).text().back(), 'b');
}

TEST_F(TextBoxTest, KeysWithAltOrCtrlAreNotTyped) {
    keys({"Alt+h", "Ctrl+c"});
    EXPECT_EQ(field(0).text(), " ");
}

} // namespace
} // namespace ui
