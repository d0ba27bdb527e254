#include "qcommand/keyboard_buffer.h"
#include "support/case_name.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string_view>

namespace dos::qcommand {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

constexpr std::size_t kHead = 0x1A;
constexpr std::size_t kTail = 0x1C;

std::uint16_t wordAt(const BiosImage& image, std::size_t at) {
    return static_cast<std::uint16_t>(image[at] | image[at + 1] << 8);
}

void setWordAt(BiosImage& image, std::size_t at, std::uint16_t value) {
    image[at] = static_cast<std::uint8_t>(value);
    image[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Types `keys` into a fresh buffer from the entry at `head` on, wrapping as the BIOS does.
BiosImage typedFrom(std::uint16_t head, std::string_view keys) {
    BiosImage image = freshBiosImage();
    std::uint16_t at = head;
    for (const char key : keys) {
        image[at] = static_cast<std::uint8_t>(key);
        image[at + 1] = 0x1C; // a scan code, which must not show in the line
        at = static_cast<std::uint16_t>(at + 2 == 0x3E ? 0x1E : at + 2);
    }
    setWordAt(image, kHead, head);
    setWordAt(image, kTail, at);
    return image;
}

TEST(FreshBiosImage, IsAnEmptyBufferFrom1EhTo3EhAndZerosElsewhere) {
    BiosImage expected{};
    expected[kHead] = 0x1E;
    expected[kTail] = 0x1E;
    expected[0x80] = 0x1E;
    expected[0x82] = 0x3E;
    EXPECT_EQ(freshBiosImage(), expected);
}

TEST(TakeTypedLine, TakesTheLauncherKeystrokesAndEmptiesTheBuffer) {
    auto image = typedFrom(0x1E, "BATCHRUN.BAT\r");
    ASSERT_EQ(wordAt(image, kTail), 0x38);
    EXPECT_EQ(takeTypedLine(image), "BATCHRUN.BAT");
    EXPECT_EQ(wordAt(image, kHead), 0x38);
    EXPECT_EQ(takeTypedLine(image), std::nullopt);
}

TEST(TakeTypedLine, LeavesWhatFollowsTheFirstCarriageReturnForTheNextCommand) {
    auto image = typedFrom(0x1E, "A:\rCD\\X\r\r");
    EXPECT_EQ(takeTypedLine(image), "A:");
    EXPECT_EQ(wordAt(image, kHead), 0x24);
    EXPECT_EQ(takeTypedLine(image), "CD\\X");
    EXPECT_EQ(takeTypedLine(image), "");
    EXPECT_EQ(takeTypedLine(image), std::nullopt);
}

TEST(TakeTypedLine, WrapsFromTheEndOfTheBufferToItsStart) {
    auto image = typedFrom(0x38, "DIR /W\r");
    EXPECT_EQ(wordAt(image, kTail), 0x26);
    EXPECT_EQ(takeTypedLine(image), "DIR /W");
    EXPECT_EQ(wordAt(image, kHead), 0x26);
}

TEST(TakeTypedLine, AHeadThatReachesTheEndWrapsToTheStart) {
    auto image = typedFrom(0x3A, "X\r");
    EXPECT_EQ(takeTypedLine(image), "X");
    EXPECT_EQ(wordAt(image, kHead), 0x1E);
}

TEST(TakeTypedLine, KeysWithoutCarriageReturnAreTakenWhole) {
    auto image = typedFrom(0x1E, "EDIT");
    EXPECT_EQ(takeTypedLine(image), "EDIT");
    EXPECT_EQ(wordAt(image, kHead), wordAt(image, kTail));
}

TEST(TakeTypedLine, WrapsAtTheBufferBoundsTheImageGives) {
    auto image = freshBiosImage();
    setWordAt(image, 0x80, 0x60);
    setWordAt(image, 0x82, 0x68);
    image[0x64] = 'A';
    image[0x66] = 'B';
    image[0x60] = '\r';
    setWordAt(image, kHead, 0x64);
    setWordAt(image, kTail, 0x62);
    EXPECT_EQ(takeTypedLine(image), "AB");
    EXPECT_EQ(wordAt(image, kHead), 0x62);
}

struct BrokenPointers {
    const char* name;
    std::uint16_t start, end, head, tail;
};

class TakeTypedLineFromBrokenPointers : public ::testing::TestWithParam<BrokenPointers> {};

TEST_P(TakeTypedLineFromBrokenPointers, FindsNoKeysAndChangesNothing) {
    const auto& c = GetParam();
    auto image = typedFrom(0x1E, "ABC\r");
    setWordAt(image, 0x80, c.start);
    setWordAt(image, 0x82, c.end);
    setWordAt(image, kHead, c.head);
    setWordAt(image, kTail, c.tail);
    const auto before = image;
    EXPECT_EQ(takeTypedLine(image), std::nullopt);
    EXPECT_EQ(image, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakeTypedLineFromBrokenPointers,
    ::testing::Values(BrokenPointers{"head outside the buffer", 0x1E, 0x3E, 0x40, 0x26},
                      BrokenPointers{"tail outside the buffer", 0x1E, 0x3E, 0x1E, 0x10},
                      BrokenPointers{"head between two entries", 0x1E, 0x3E, 0x1F, 0x26},
                      BrokenPointers{"end beyond the image", 0x1E, 0x102, 0x1E, 0x26},
                      BrokenPointers{"start not below the end", 0x3E, 0x1E, 0x1E, 0x26},
                      BrokenPointers{"half an entry at the end", 0x1E, 0x3F, 0x1E, 0x26}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
} // namespace dos::qcommand
