#include "text/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace text {
namespace {

TEST(ShownOnTerminalTest, ControlBytesAndBrokenCharactersShowAsEscapes) {
    const struct {
        std::string outside, shown;
    } cases[] = {
        {"/home/ann/dos", "/home/ann/dos"},
        {"caf\xC3\xA9 \xE2\x94\x82 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x94\x82 \xF0\x9F\x98\x80"},
        {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"}, // a title set by an escape sequence
        {"a\nb\rc\td\x7F", "a\\x0Ab\\x0Dc\\x09d\\x7F"},
        {"\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"}, // CSI as a C1 character
        {"\x9B"
         "2J",
         "\\x9B2J"},                // CSI as a lone byte
        {"\xE2\x94", "\\xE2\\x94"}, // cut short
        {"\xC0\xAF", "\\xC0\\xAF"}, // overlong
        {std::string("nul\0", 4), "nul\\x00"},
        {"\\x41", "\\x41"}, // a backslash is itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownOnTerminal(c.outside), c.shown) << c.shown;
}

} // namespace
} // namespace text
