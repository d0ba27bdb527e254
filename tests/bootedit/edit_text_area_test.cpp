#include "bootedit/edit_layout.h"
#include "text/limits.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/text_area.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>
#include <string>

namespace ui {
namespace {

using namespace std::string_literals;

// The editor's Text1 on the screen: its text from (4, 5), 71 columns by 15 rows; the
// vertical scroll bar in column 75 (rows 5 to 19), the horizontal one on row 20.
constexpr int kTextX = 4, kTextY = 5, kColumns = 71, kRows = 15;
constexpr int kVerticalBarX = 75, kHorizontalBarY = 20;

class TextAreaTest : public testing::Test {
  protected:
    TextAreaTest() {
        toolkit.defineForm(bootedit::editLayout());
        toolkit.addBinder("Edit", [this](Form& form) {
            form.onLoad([this, &form] { form.control("Text1").setText(initial); });
        });
    }

    void run() { toolkit.run("Edit"); }
    void keys(std::initializer_list<const char*> names) {
        for (const char* name : names)
            screen.key(name);
    }
    TextArea& text1() { return toolkit.form("Edit").control<TextArea>("Text1"); }
    std::string shown(int row) { return screen.text(kTextX, kTextY + row, kColumns); }

    HeadlessBackend screen;
    Toolkit toolkit{screen};
    std::string initial;
};

TEST_F(TextAreaTest, GivesBackTheBytesItWasGivenWhenNothingWasEdited) {
    initial = "ECHO OFF\r\nlone\rCR, lone\nLF\r\n\0NUL\ttab \x82\xe9\xff\r\n\r\n\x1b[end"s;
    keys({"Down", "Down", "End", "Shift+Left", "Shift+Up", "PgDn", "Ctrl+End", "Ctrl+Home", "Ins",
          "Ctrl+Ins", "Tab"});
    run();
    EXPECT_EQ(text1().text(), initial);
    EXPECT_EQ(screen.screen().at(kTextX, kTextY + 2).ch, 0); // the cell holds the byte itself
}

TEST_F(TextAreaTest, GettingTheFocusPutsTheCaretAtTheStartAndSelectsNothing) {
    initial = "PATH C:\\DOS\r\nPROMPT $P$G";
    screen.key("Tab"); // the focus comes round again by the keyboard
    run();
    EXPECT_TRUE(text1().hasFocus());
    EXPECT_EQ(screen.caret(), (Point{kTextX, kTextY}));
    EXPECT_EQ(text1().editor().selectedText(), "");
}

TEST_F(TextAreaTest, EnterSplitsALineAndBackspaceJoinsItAgain) {
    initial = "first\r\nsecond";
    keys({"End", "Enter"});
    screen.check([&] {
        EXPECT_EQ(text1().text(), "first\r\n\r\nsecond");
        EXPECT_EQ(shown(1).substr(0, 6), "      ");
        EXPECT_EQ(shown(2).substr(0, 6), "second");
        EXPECT_EQ(screen.caret(), (Point{kTextX, kTextY + 1}));
    });
    keys({"Backspace"});
    screen.check([&] { EXPECT_EQ(text1().text(), "first\r\nsecond"); });
    keys({"Down", "Home", "Backspace"});
    run();
    EXPECT_EQ(text1().text(), "firstsecond");
    EXPECT_EQ(shown(0).substr(0, 12), "firstsecond ");
    EXPECT_EQ(screen.caret(), (Point{kTextX + 5, kTextY}));
}

TEST_F(TextAreaTest, ScrollsPastTheRightEdgeAndTheBottom) {
    std::string longLine;
    for (int i = 0; i < 10; ++i)
        longLine += "0123456789";
    for (int line = 0; line < 40; ++line)
        initial += "Line " + std::to_string(line) + "\r\n";
    initial += longLine;
    keys({"Ctrl+End"});
    run();
    const int left = 100 - kColumns + 1;
    EXPECT_EQ(shown(kRows - 1), longLine.substr(left) + " ");
    EXPECT_EQ(shown(0), std::string(kColumns, ' ')); // "Line 26" lies left of the view
    EXPECT_EQ(screen.caret(), (Point{kTextX + kColumns - 1, kTextY + kRows - 1}));
    EXPECT_EQ(screen.text(kVerticalBarX, kTextY + kRows - 2, 1), "█"); // both thumbs at the end
    EXPECT_EQ(screen.text(kTextX + kColumns - 2, kHorizontalBarY, 1), "█");

    keys({"Home", "PgUp"});
    toolkit.runPending();
    EXPECT_EQ(shown(kRows - 1).substr(0, 8), "Line 25 ");
    EXPECT_EQ(screen.text(kVerticalBarX, kTextY + kRows - 2, 1), "░");
}

TEST_F(TextAreaTest, CutAndPasteASelectionInsideTheProgram) {
    initial = "alpha beta";
    keys({"Shift+Right", "Shift+Right", "Shift+Right", "Shift+Right", "Shift+Right", "Shift+Right",
          "Shift+Del", "End", "Shift+Ins"});
    run();
    EXPECT_EQ(text1().text(), "betaalpha ");
    keys({"Shift+Home", "Ctrl+Ins", "Ctrl+End", "Shift+Ins", "Shift+Ins"});
    toolkit.runPending();
    EXPECT_EQ(text1().text(), "betaalpha betaalpha betaalpha ");
}

TEST_F(TextAreaTest, TypingOverASelectionReplacesIt) {
    initial = "REM old line";
    keys({"Shift+End"});
    screen.type("rem new");
    run();
    EXPECT_EQ(text1().text(), "rem new");
}

// The editor's limit is the longest text whose file (the text and CR LF) it opens again.
TEST_F(TextAreaTest, RefusesWithTheBellWhatWouldPassTheEditorsLimit) {
    initial = std::string(bootedit::kLongestText - 1, 'x');
    keys({"Enter", "a", "b", "Shift+Ins"});
    run();
    EXPECT_EQ(screen.bells(), 2);
    EXPECT_EQ(text1().text(), "a" + initial); // typed at the caret, at the start
}

TEST_F(TextAreaTest, ATextLongerThanTheLimitIsKeptWholeAndMayShrink) {
    initial = std::string(text::kMaxStringLength, 'x');
    keys({"a", "Del", "Del", "Del"});
    run();
    EXPECT_EQ(screen.bells(), 1);
    EXPECT_EQ(text1().text().size(), text::kMaxStringLength - 3);
    keys({"a", "b"});
    toolkit.runPending();
    EXPECT_EQ(screen.bells(), 2) << "one more fits, the next would pass the limit";
    EXPECT_EQ(text1().text().size(), bootedit::kLongestText);
}

TEST_F(TextAreaTest, AClickPlacesTheCaretAndTheWheelScrolls) {
    for (int line = 0; line < 30; ++line)
        initial += "Line " + std::to_string(line) + "\r\n";
    screen.click(kTextX + 3, kTextY + 2);
    screen.check([&] { EXPECT_EQ(screen.caret(), (Point{kTextX + 3, kTextY + 2})); });
    screen.wheel(kTextX, kTextY, 2);
    run();
    EXPECT_EQ(shown(0).substr(0, 7), "Line 6 ");
    EXPECT_EQ(text1().editor().caret(), initial.find("Line 2") + 3);
}

} // namespace
} // namespace ui
