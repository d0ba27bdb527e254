#include "ui/text_wrap.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct WrapCase {
    std::string_view text;
    std::size_t width;
    std::vector<std::string> lines;
};

// The case as it is listed and reported: the text and the width.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << " in " << c.width;
}

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksAtTheLastSpaceThatFits) {
    EXPECT_EQ(wrapText(GetParam().text, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wrap,
    ::testing::Values(
        // A prompt that fits keeps its spaces exactly.
        WrapCase{"   No such Menu   ", 20, {"   No such Menu   "}}, WrapCase{"", 10, {""}},
        WrapCase{"one two three", 8, {"one two", "three"}},
        WrapCase{"one two three", 7, {"one two", "three"}},
        // A word longer than the line is cut.
        WrapCase{"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        // Leading spaces of the first line stay; the space at a break goes.
        WrapCase{"  THE OLD FILE WAS SAVED", 12, {"  THE OLD", "FILE WAS", "SAVED"}}));

} // namespace
} // namespace ui
