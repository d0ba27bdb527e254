#include "text/cp850.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(UpperCase, MapsEveryListedPairAndLeavesTheRest) {
    const std::pair<int, int> pairs[] = {
        {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
        {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
        {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
        {0x97, 0xEB}, {0x98, 0x59}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0},
        {0xA3, 0xE9}, {0xA4, 0xA5}, {0xA6, 0x41}, {0xA7, 0x4F}, {0xC6, 0xC7}, {0xE4, 0xE5},
        {0xE7, 0xE8}, {0xEC, 0xED},
    };
    std::set<int> changed;
    for (int c = 'a'; c <= 'z'; ++c)
        changed.insert(c);
    for (auto [lower, upper] : pairs) {
        EXPECT_EQ(text::upperCase(static_cast<std::uint8_t>(lower)), upper) << std::hex << lower;
        changed.insert(lower);
    }
    for (int b = 0; b < 256; ++b) {
        const auto u = text::upperCase(static_cast<std::uint8_t>(b));
        if (b >= 'a' && b <= 'z') {
            EXPECT_EQ(u, b - 32);
        } else if (!changed.contains(b)) {
            EXPECT_EQ(u, b) << std::hex << b;
        }
    }
    EXPECT_EQ(text::upperCase("  my tools"), "  MY TOOLS");
}

TEST(CompareIgnoringCase, OrdersBytesUnsignedThenByLength) {
    EXPECT_EQ(text::compareIgnoringCase("archive", "ARCHIVE"), 0);
    EXPECT_LT(text::compareIgnoringCase("Archive", "games"), 0);
    EXPECT_LT(text::compareIgnoringCase("Game", "Games"), 0);
    EXPECT_GT(text::compareIgnoringCase("\x82", "z"), 0);    // a high byte sorts after ASCII
    EXPECT_EQ(text::compareIgnoringCase("\x82", "\x90"), 0); // e acute against its capital
}

TEST(Cp850, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int b = 0x20; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(text::fromUtf8(text::toUtf8(all)), all);
}

TEST(Cp850, ControlBytesShowAsGlyphsNeverAsControls) {
    for (int b = 0; b < 0x20; ++b)
        EXPECT_GE(text::toUnicode(static_cast<std::uint8_t>(b)), 0x20u) << b;
    EXPECT_EQ(text::toUnicode(0x1B), U'←');
    EXPECT_EQ(text::toUnicode(0x7F), U'⌂');
    EXPECT_EQ(text::toUtf8("\xC9\xCD\xBB"), "╔═╗");
    EXPECT_EQ(text::toUtf8("\x82t\x82"), "été");
}

TEST(Cp850, UnmappableOrMalformedInputIsReported) {
    EXPECT_FALSE(text::fromUtf8("price: €")); // the euro sign is not in code page 850
    EXPECT_FALSE(text::fromUtf8("\xC3"));     // cut in the middle of a character
    EXPECT_FALSE(text::fromUtf8("\x80"));     // a continuation byte alone
    EXPECT_FALSE(text::fromUtf8("\xC0\xAF")); // an overlong "/", which a lax reader lets in
    EXPECT_FALSE(text::fromUtf8("\xE0\x80\xAF"));
    EXPECT_FALSE(text::fromUtf8("tab\there")); // a control character has no byte
    EXPECT_EQ(text::fromUtf8("Gr\xC3\xBC\xC3\x9F"), "Gr\x81\xE1");
}

} // namespace
