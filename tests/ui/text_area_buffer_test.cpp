#include "ui/text_area_buffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

std::vector<std::string> linesOf(const TextAreaBuffer& buffer) {
    std::vector<std::string> lines;
    for (int i = 0; i < buffer.lineCount(); ++i)
        lines.push_back(
            buffer.bytes().substr(buffer.lineStart(i), buffer.lineEnd(i) - buffer.lineStart(i)));
    return lines;
}

struct LinesCase {
    std::string text;
    std::vector<std::string> lines;
};

// The case as it is listed and reported: the text, escaped.
void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text);
}

class TextAreaBufferLines : public testing::TestWithParam<LinesCase> {};

TEST_P(TextAreaBufferLines, BreaksAtCrLfPairsOnly) {
    const TextAreaBuffer buffer(GetParam().text);
    EXPECT_EQ(linesOf(buffer), GetParam().lines);
    EXPECT_EQ(buffer.bytes(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextAreaBufferLines,
    testing::Values(LinesCase{"", {""}}, LinesCase{"one", {"one"}}, LinesCase{"a\r\nb", {"a", "b"}},
                    LinesCase{"a\r\n", {"a", ""}}, LinesCase{"a\rb\nc", {"a\rb\nc"}},
                    LinesCase{"\n\r", {"\n\r"}}, LinesCase{"\r\r\n", {"\r", ""}},
                    LinesCase{"\r\n\n", {"", "\n"}}, LinesCase{"\r\n\r\n", {"", "", ""}},
                    LinesCase{std::string("x\0\r\n\ty", 6), {std::string("x\0", 2), "\ty"}}));

TEST(TextAreaBuffer, TabsReachTheNextMultipleOfEight) {
    const TextAreaBuffer buffer("ab\tc\r\n\t\tx");
    EXPECT_EQ(buffer.columnOf(2), 2);  // before the tab
    EXPECT_EQ(buffer.columnOf(3), 8);  // after it
    EXPECT_EQ(buffer.columnOf(4), 9);  // the line's end
    EXPECT_EQ(buffer.columnOf(8), 16); // second line, after two tabs
    EXPECT_EQ(buffer.widestLine(), 17);

    // A column inside the tab's cells finds the tab itself; beyond the line, its end.
    EXPECT_EQ(buffer.positionAt(0, 5), 2u);
    EXPECT_EQ(buffer.positionAt(0, 8), 3u);
    EXPECT_EQ(buffer.positionAt(0, 40), 4u);
    EXPECT_EQ(buffer.positionAt(1, 3), 6u);
}

TEST(TextAreaBuffer, AnEditFindsTheLinesAgainOnBothSides) {
    TextAreaBuffer buffer("a\rX\nb");
    ASSERT_EQ(buffer.lineCount(), 1);

    buffer.replace(2, 3, ""); // the lone CR and the lone LF meet
    EXPECT_EQ(linesOf(buffer), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(buffer.insideLineBreak(2));
    EXPECT_FALSE(buffer.insideLineBreak(1));

    buffer.replace(1, 3, ""); // removing the pair joins the lines
    EXPECT_EQ(linesOf(buffer), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(buffer.lineOf(2), 0);
}

} // namespace
} // namespace ui
