#include "text/trim.h"

#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

TEST(Trim, RemovesSpacesOnlyKeepingNulAndTab) {
    EXPECT_EQ(text::trimRight("  two words  "), "  two words");
    EXPECT_EQ(text::trimLeft("  two words  "), "two words  ");
    EXPECT_EQ(text::trimRight("ab\0 "s), "ab\0"s);
    EXPECT_EQ(text::trimRight("ab\t "), "ab\t");
    EXPECT_EQ(text::trimLeft("\t ab"), "\t ab");
    EXPECT_EQ(text::trimLeft("     "), "");
    EXPECT_EQ(text::trimRight(""), "");
}
