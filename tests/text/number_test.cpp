#include "text/number.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ValueCase {
    std::string text;
    double value;
};

TEST(NumericValue, ReadsTheNumberAtTheStartOfTheText) {
    const ValueCase cases[] = {
        {"5", 5},    {" 5", 5},     {"   -3", -3},  {"+7", 7},     {"2.5", 2.5}, {"9.5", 9.5},
        {".5", 0.5}, {"5.", 5},     {"1e1", 10},    {"1E+2", 100}, {"2d1", 20},  {"1e", 1},
        {"1e+", 1},  {"12abc", 12}, {"1.2.3", 1.2}, {"3 4", 3},    {"", 0},      {"   ", 0},
        {"abc", 0},  {"-", 0},      {".", 0},       {"x5", 0},     {"\t5", 0},   {"40000", 40000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(text::numericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericValue, LooksAtTheFirst128CharactersOnly) {
    EXPECT_DOUBLE_EQ(text::numericValue(std::string(127, ' ') + "7"), 7);
    EXPECT_DOUBLE_EQ(text::numericValue(std::string(128, ' ') + "7"), 0);
    EXPECT_DOUBLE_EQ(text::numericValue(std::string(127, '1') + "99"),
                     std::stod(std::string(127, '1') + "9"));
}

TEST(NumericValue, HugeExponentIsInfiniteAndNeverAnInteger) {
    EXPECT_TRUE(std::isinf(text::numericValue("1e999")));
    EXPECT_FALSE(text::roundToInt16(text::numericValue("1e999")));
    EXPECT_FALSE(text::roundToInt32(text::numericValue("-1e999")));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {
        {2.5, 2},    {9.5, 10},   {0.5, 0}, {1.5, 2},         {-2.5, -2},         {-0.5, 0},
        {2.4999, 2}, {2.5001, 3}, {-3, -3}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (auto [value, expected] : cases) {
        EXPECT_EQ(text::roundToInt16(value), expected) << value;
        EXPECT_EQ(text::roundToInt32(value), expected) << value;
    }
}

TEST(Rounding, OutOfRangeIsReportedNotWrapped) {
    EXPECT_FALSE(text::roundToInt16(32767.5));
    EXPECT_FALSE(text::roundToInt16(32768));
    EXPECT_FALSE(text::roundToInt16(-32769));
    EXPECT_FALSE(text::roundToInt16(std::nan("")));
    EXPECT_EQ(text::roundToInt32(32768), 32768);
    EXPECT_FALSE(text::roundToInt32(2147483647.5));
    EXPECT_EQ(text::roundToInt32(-2147483648.0), -2147483647 - 1);
}

TEST(NumberText, LeadingSpaceForZeroAndAboveMinusBelow) {
    EXPECT_EQ(text::numberText(0), " 0");
    EXPECT_EQ(text::numberText(42), " 42");
    EXPECT_EQ(text::numberText(-7), "-7");
}

} // namespace
