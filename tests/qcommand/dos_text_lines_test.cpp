#include "qcommand/dos_text_lines.h"

#include <gtest/gtest.h>

namespace dos::qcommand {
namespace {

struct LinesCase {
    std::string contents;
    std::vector<std::string> expected;
};

void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.contents);
}

class DosTextLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(DosTextLines, EndLinesAtCrLfCrOrLfAndTheTextAtCtrlZ) {
    EXPECT_EQ(dosTextLines(GetParam().contents), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DosTextLines,
                         ::testing::Values(LinesCase{"", {}},
                                           LinesCase{"@Echo Off\r\nC:\r\nQUORV\r\n",
                                                     {"@Echo Off", "C:", "QUORV"}},
                                           LinesCase{"A\rB\nC", {"A", "B", "C"}},
                                           LinesCase{"A\r\n\r\nB\r\n", {"A", "", "B"}},
                                           LinesCase{"A\n\rB", {"A", "", "B"}},
                                           LinesCase{"A\r\nB\x1A\r\nNEVER\r\n", {"A", "B"}},
                                           LinesCase{"\x1A"
                                                     "A\r\n",
                                                     {}},
                                           LinesCase{"A\tB \r\n", {"A\tB "}}));

} // namespace
} // namespace dos::qcommand
