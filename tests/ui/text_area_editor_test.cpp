#include "support/case_name.h"
#include "text/limits.h"
#include "ui/text_area_editor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

using namespace std::string_literals;

KeyEvent press(int code, int shiftState = shift::None) {
    return {code, shiftState, false};
}

// A 12 x 6 box with border and both bars: its text shows in 9 columns by 3 rows at (1, 1).
class TextAreaEditorTest : public testing::Test {
  protected:
    static constexpr int kWidth = 12, kHeight = 6, kTallHeight = 8;

    void type(std::string_view bytes) {
        for (char c : bytes)
            ASSERT_EQ(box.key({static_cast<unsigned char>(c), shift::None, true}),
                      TextAreaEditor::Outcome::Done);
    }
    void keys(int code, int times, int shiftState = shift::None) {
        for (int i = 0; i < times; ++i)
            box.key(press(code, shiftState));
    }
    TextAreaEditor::Outcome click(int x, int y) { return box.press({x, y}); }
    // The rows of the box as drawn, one string of raw cell bytes each.
    std::vector<std::string> rows(int height = kHeight) {
        ScreenBuffer screen;
        Canvas canvas(screen);
        box.draw(canvas, attribute(Black, LightGreen), true);
        std::vector<std::string> out;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < kWidth; ++x)
                row += static_cast<char>(screen.at(x, y).ch);
            out.push_back(row);
        }
        return out;
    }
    // Only the text columns of a row.
    std::string textRow(int row) { return rows()[1 + row].substr(1, 9); }

    TextAreaClipboard clipboard;
    TextAreaEditor box{clipboard, kWidth, kHeight, true};
};

TEST_F(TextAreaEditorTest, GivesBackAwkwardBytesUntouched) {
    const std::string awkward = "lone\rcr\nlf\0nul\ttab\x82\xff\x1a\r\n\r\nend\r"s;
    box.setText(awkward);
    keys(key::Down, 2);
    keys(key::End, 1);
    keys(key::Right, 3, shift::Shift);
    EXPECT_EQ(box.text(), awkward);

    // An edit undone by hand leaves the same bytes too.
    type("x");
    box.key(press(key::Backspace));
    keys(key::Home, 1, shift::Ctrl);
    box.key(press(key::Enter));
    box.key(press(key::Backspace));
    EXPECT_EQ(box.text(), awkward);
}

TEST_F(TextAreaEditorTest, StartsAtTheBeginningWithNothingSelected) {
    box.setText("first\r\nsecond");
    EXPECT_EQ(box.caret(), 0u);
    EXPECT_EQ(box.selectedText(), "");
    EXPECT_EQ(box.caretCell(), (Point{1, 1}));
}

TEST_F(TextAreaEditorTest, EnterSplitsAndBackspaceOrDelJoinLines) {
    box.setText("abcd");
    keys(key::Right, 2);
    box.key(press(key::Enter));
    EXPECT_EQ(box.text(), "ab\r\ncd");
    EXPECT_EQ(box.caretCell(), (Point{1, 2}));

    box.key(press(key::Backspace)); // at the start of a line: the line break goes, whole
    EXPECT_EQ(box.text(), "abcd");
    EXPECT_EQ(box.caret(), 2u);

    box.setText("ab\r\ncd");
    keys(key::End, 1);
    box.key(press(key::Delete)); // at the end of a line
    EXPECT_EQ(box.text(), "abcd");
}

TEST_F(TextAreaEditorTest, JoiningALoneCrToALoneLfNeverLeavesTheCaretInsideTheBreak) {
    box.setText("a\r\r\n\nb");
    keys(key::Down, 1);
    box.key(press(key::Backspace));
    EXPECT_EQ(box.text(), "a\r\nb");
    EXPECT_EQ(box.caret(), 1u);
    type("x");
    EXPECT_EQ(box.text(), "ax\r\nb");
}

TEST_F(TextAreaEditorTest, CaretMovesThroughLinesKeepingItsColumn) {
    box.setText("abcdef\r\nab\r\nabcdef");
    keys(key::End, 1);
    keys(key::Down, 1);
    EXPECT_EQ(box.caret(), 10u); // the end of the short line
    keys(key::Down, 1);
    EXPECT_EQ(box.caret(), 18u); // back at column 6
    keys(key::Home, 1);
    keys(key::Left, 1);
    EXPECT_EQ(box.caret(), 10u); // Left at a line's start goes to the end of the line above
    keys(key::Right, 1);
    EXPECT_EQ(box.caret(), 12u);
    keys(key::Home, 1, shift::Ctrl);
    EXPECT_EQ(box.caret(), 0u);
    keys(key::End, 1, shift::Ctrl);
    EXPECT_EQ(box.caret(), 18u);
}

TEST_F(TextAreaEditorTest, ShowsTabsAsSpacesToTheNextStopAndKeepsTheBytes) {
    box.setText("a\tb");
    EXPECT_EQ(textRow(0), "a       b");
    keys(key::Right, 2);
    EXPECT_EQ(box.caretCell(), (Point{1 + 8, 1}));
    EXPECT_EQ(box.text(), "a\tb");
}

TEST_F(TextAreaEditorTest, CellsHoldTheBytesThemselves) {
    box.setText(std::string("\0\r\x82\n", 4));
    EXPECT_EQ(textRow(0).substr(0, 4), std::string("\0\r\x82\n", 4));
}

TEST_F(TextAreaEditorTest, ScrollsPastTheRightEdgeAndBack) {
    box.setText("0123456789ABCDEF\r\nxy");
    keys(key::End, 1);
    EXPECT_EQ(box.leftColumn(), 16 - 9 + 1);
    EXPECT_EQ(textRow(0), "89ABCDEF ");
    EXPECT_EQ(box.caretCell(), (Point{9, 1}));
    keys(key::Down, 1); // the short line is out of view to the left: the view follows far
    EXPECT_EQ(box.leftColumn(), 0); // enough to show the text before the caret
    EXPECT_EQ(textRow(1), "xy       ");
    box.setText(std::string(30, 'a') + "\r\n" + std::string(12, 'b'));
    keys(key::End, 1);
    keys(key::Down, 1); // the caret at column 12 leaves the view at column 22: it shows at 2
    EXPECT_EQ(box.leftColumn(), 10);
    EXPECT_EQ(textRow(1), "bb       ");
}

TEST_F(TextAreaEditorTest, ScrollsPastTheBottomAndPagesWithTheCaret) {
    box.setText("L0\r\nL1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7");
    keys(key::Down, 3);
    EXPECT_EQ(box.topLine(), 1);
    EXPECT_EQ(textRow(2), "L3       ");

    keys(key::PageDown, 1); // the caret keeps its row while the view moves a page
    EXPECT_EQ(box.topLine(), 4);
    EXPECT_EQ(box.caretCell(), (Point{1, 3}));
    keys(key::PageDown, 1); // the last page: the caret goes on to the last line
    EXPECT_EQ(box.topLine(), 5);
    EXPECT_EQ(box.caret(), box.text().size() - 2);
    keys(key::PageUp, 1);
    EXPECT_EQ(box.topLine(), 2);
    keys(key::Home, 1, shift::Ctrl);
    EXPECT_EQ(box.topLine(), 0);
}

TEST_F(TextAreaEditorTest, ScrollBarsShowThePosition) {
    box.resize(kWidth, kTallHeight); // a vertical bar of two arrows and three track cells
    box.setText("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    const auto top = rows(kTallHeight);
    EXPECT_EQ(top[1][10], '\x1E'); // up arrow
    EXPECT_EQ(top[2][10], '\xDB'); // thumb at the top of the track
    EXPECT_EQ(top[4][10], '\xB0');
    EXPECT_EQ(top[5][10], '\x1F'); // down arrow
    EXPECT_EQ(top[6][1], '\x11');  // the horizontal bar's left arrow
    EXPECT_EQ(top[6][10], ' ');    // the corner between the bars
    keys(key::End, 1, shift::Ctrl);
    const auto bottom = rows(kTallHeight);
    EXPECT_EQ(bottom[2][10], '\xB0');
    EXPECT_EQ(bottom[4][10], '\xDB'); // thumb at the bottom
}

TEST_F(TextAreaEditorTest, ShiftMovesSelectAndCutCopyPasteWorkInsideTheProgram) {
    box.setText("hello world");
    keys(key::Right, 5, shift::Shift);
    EXPECT_EQ(box.selectedText(), "hello");
    box.key(press(key::Delete, shift::Shift)); // cut
    EXPECT_EQ(box.text(), " world");
    EXPECT_EQ(clipboard.bytes, "hello");

    keys(key::End, 1);
    box.key(press(key::Insert, shift::Shift)); // paste
    EXPECT_EQ(box.text(), " worldhello");

    keys(key::Home, 1, shift::Shift);
    box.key(press(key::Insert, shift::Ctrl)); // copy
    EXPECT_EQ(clipboard.bytes, " worldhello");
    type("X"); // typing replaces the selection
    EXPECT_EQ(box.text(), "X");
}

TEST_F(TextAreaEditorTest, SelectionSpansLineBreaksAndIsDrawnInverse) {
    box.setText("ab\r\ncd");
    keys(key::Right, 1);
    keys(key::Down, 1, shift::Shift);
    EXPECT_EQ(box.selectedText(), "b\r\nc");

    ScreenBuffer screen;
    Canvas canvas(screen);
    box.draw(canvas, attribute(Black, LightGreen), true);
    const auto selected = attribute(LightGreen, Black);
    EXPECT_NE(screen.at(1, 1).attr, selected); // a
    EXPECT_EQ(screen.at(2, 1).attr, selected); // b
    EXPECT_EQ(screen.at(3, 1).attr, selected); // the line break
    EXPECT_EQ(screen.at(1, 2).attr, selected); // c
    EXPECT_NE(screen.at(2, 2).attr, selected); // d

    box.key(press(key::Backspace));
    EXPECT_EQ(box.text(), "ad");
}

TEST_F(TextAreaEditorTest, ATypedCharacterIsInsertedWhateverItsCode) {
    box.setText("");
    type("!\r\x08"); // the codes of PgUp, Enter and Backspace, but typed: the glyphs
    EXPECT_EQ(box.text(), "!\r\x08");
    EXPECT_EQ(box.caret(), 3u);
}

TEST_F(TextAreaEditorTest, InsToggleOverwriteWhichStillInsertsAtALineEnd) {
    box.setText("abc\r\nd");
    box.key(press(key::Insert));
    type("XY");
    EXPECT_EQ(box.text(), "XYc\r\nd");
    type("ZW");
    EXPECT_EQ(box.text(), "XYZW\r\nd");
    box.key(press(key::Insert));
    keys(key::Home, 1);
    type("i");
    EXPECT_EQ(box.text(), "iXYZW\r\nd");
}

struct LimitCase {
    const char* name;
    std::size_t length;
    std::size_t selected;
    std::vector<KeyEvent> keys;
    bool refused;
};

class TextAreaEditorLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(TextAreaEditorLimit, NeverHoldsMoreThanTheStringLimit) {
    TextAreaClipboard clipboard{"xy"};
    TextAreaEditor box(clipboard, 12, 6, true);
    const std::string full(GetParam().length, 'a');
    box.setText(full);
    for (std::size_t i = 0; i < GetParam().selected; ++i)
        box.key(press(key::Right, shift::Shift));
    TextAreaEditor::Outcome last = TextAreaEditor::Outcome::Ignored;
    for (const KeyEvent& k : GetParam().keys)
        last = box.key(k);
    EXPECT_EQ(last == TextAreaEditor::Outcome::Refused, GetParam().refused) << GetParam().name;
    if (GetParam().refused) {
        EXPECT_EQ(box.text(), full) << GetParam().name;
    }
    EXPECT_LE(box.text().size(), text::kMaxStringLength) << GetParam().name;
}

constexpr std::size_t kMax = text::kMaxStringLength;
INSTANTIATE_TEST_SUITE_P(
    Edits, TextAreaEditorLimit,
    testing::Values(
        LimitCase{"typing into a full text", kMax, 0, {{'b', 0, true}}, true},
        LimitCase{"typing over a selection", kMax, 1, {{'b', 0, true}}, false},
        LimitCase{"Enter one byte short", kMax - 1, 0, {press(key::Enter)}, true},
        LimitCase{"Enter with room", kMax - 2, 0, {press(key::Enter)}, false},
        LimitCase{"a paste too long", kMax - 1, 0, {press(key::Insert, shift::Shift)}, true},
        LimitCase{
            "a paste over a selection", kMax - 1, 1, {press(key::Insert, shift::Shift)}, false}));

TEST(TextAreaEditorLimitSetText, CutsAnOverlongTextAtTheLimit) {
    TextAreaClipboard clipboard;
    TextAreaEditor box(clipboard, 12, 6, true);
    box.setText(std::string(kMax + 10, 'a'));
    EXPECT_EQ(box.text().size(), kMax);
}

TEST_F(TextAreaEditorTest, AClickPlacesTheCaret) {
    box.setText("a\tbc\r\nline two");
    EXPECT_EQ(click(5, 1), TextAreaEditor::Outcome::Done); // inside the tab's cells: before it
    EXPECT_EQ(box.caret(), 1u);
    click(6, 2);
    EXPECT_EQ(box.caret(), 11u);
    box.key(press(key::End, shift::Shift));
    click(9, 2); // past the end of the line; a click drops the selection
    EXPECT_EQ(box.caret(), 14u);
    EXPECT_EQ(box.selectedText(), "");
    click(3, 3); // below the last line: on the last line
    EXPECT_EQ(box.caret(), 8u);
    EXPECT_EQ(click(0, 0), TextAreaEditor::Outcome::Ignored); // the border
}

TEST_F(TextAreaEditorTest, TheWheelAndTheBarsScrollWithoutMovingTheCaret) {
    box.resize(kWidth, kTallHeight); // text in 9 columns by 5 rows, bars at column 10, row 6
    box.setText("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n0123456789ABC");
    box.wheel(3);
    EXPECT_EQ(box.topLine(), 3);
    click(10, 5); // the down arrow
    EXPECT_EQ(box.topLine(), 4);
    click(10, 2); // the track above the thumb: a page up
    EXPECT_EQ(box.topLine(), 0);
    click(9, 6); // the horizontal bar's right arrow
    EXPECT_EQ(box.leftColumn(), 1);
    box.wheel(3);
    EXPECT_EQ(box.caret(), 0u);
    EXPECT_EQ(box.caretCell(), std::nullopt); // scrolled out of view

    keys(key::Home, 1); // the next key brings the caret back into view
    EXPECT_EQ(box.topLine(), 0);
    EXPECT_EQ(box.leftColumn(), 0);
}

} // namespace
} // namespace ui
