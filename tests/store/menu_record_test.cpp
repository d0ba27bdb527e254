#include "store/menu_record.h"
#include "support/error_of.h"

#include <gtest/gtest.h>
#include <string>

namespace store {
namespace {

struct FieldPlace {
    Field field;
    std::size_t offset;
    std::size_t width;
};

constexpr FieldPlace kLayout[] = {
    {Field::ItemDescription, 0, 30},    {Field::WindowNumber, 30, 1},
    {Field::WindowDescription, 31, 25}, {Field::ProgramName, 56, 12},
    {Field::DriveLetter, 68, 1},        {Field::PathName, 69, 30},
    {Field::Parameters, 99, 20},        {Field::Reserved, 119, 31},
};

std::string bytesOf(const MenuRecord& record) {
    return {reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size()};
}

TEST(MenuRecordTest, FieldsLieAtTheirOffsetsAndReadBackAtFullWidth) {
    MenuRecord record;
    std::string expected;
    for (std::size_t i = 0; i < std::size(kLayout); ++i) {
        // Each field filled to its width with its own letter, so a field at a wrong offset
        // or of a wrong width shows in the bytes.
        const std::string text(kLayout[i].width, static_cast<char>('a' + i));
        record.set(kLayout[i].field, text);
        expected += text;
    }
    EXPECT_EQ(bytesOf(record), expected);
    for (std::size_t i = 0; i < std::size(kLayout); ++i) {
        EXPECT_EQ(record.get(kLayout[i].field),
                  expected.substr(kLayout[i].offset, kLayout[i].width));
    }
}

TEST(MenuRecordTest, StoringCutsAtTheWidthAndPadsWithSpaces) {
    MenuRecord record;
    record.blank();
    record.set(Field::ItemDescription, std::string(31, 'x'));
    EXPECT_EQ(record.get(Field::ItemDescription), std::string(30, 'x'));
    EXPECT_EQ(record.get(Field::WindowNumber), " ") << "the 31st character spills nowhere";

    record.set(Field::ProgramName, "EDIT");
    EXPECT_EQ(record.get(Field::ProgramName), "EDIT        ");
    record.set(Field::PathName, "  \\DOS");
    EXPECT_EQ(record.get(Field::PathName), "  \\DOS" + std::string(24, ' '));
    record.set(Field::Parameters, "");
    EXPECT_EQ(record.get(Field::Parameters), std::string(20, ' '));
}

TEST(MenuRecordTest, StoringAFieldLeavesTheOthersAlone) {
    MenuRecord record;
    for (auto& byte : record.bytes())
        byte = '#';
    record.set(Field::WindowDescription, "Tools");
    EXPECT_EQ(bytesOf(record),
              std::string(31, '#') + "Tools" + std::string(20, ' ') + std::string(94, '#'));
}

TEST(MenuRecordTest, BlankSetsEveryFieldToSpaces) {
    MenuRecord record;
    record.set(Field::Reserved, "something");
    record.blank();
    for (const auto& place : kLayout)
        EXPECT_EQ(record.get(place.field), std::string(place.width, ' '));
}

TEST(MenuRecordTest, WindowNumberValueIsTheDigitOrZero) {
    const struct {
        const char* stored;
        std::int16_t value;
    } cases[] = {{"1", 1}, {"5", 5}, {"9", 9}, {"0", 0}, {" ", 0}, {"A", 0}, {"-", 0}, {".", 0}};
    MenuRecord record;
    for (const auto& c : cases) {
        record.set(Field::WindowNumber, c.stored);
        EXPECT_EQ(record.windowNumberValue(), c.value) << '"' << c.stored << '"';
    }
    record.bytes()[30] = 0;
    EXPECT_EQ(record.windowNumberValue(), 0);
}

TEST(MenuRecordTest, TheDeletionMarkerIsTheWholeProgramName) {
    const struct {
        const char* programName;
        bool marked;
    } cases[] = {{"DELETEREC", true},   {"DELETEREC   ", true}, {"DELETERECS", false},
                 {" DELETEREC", false}, {"deleterec", false},   {"DELETE", false}};
    MenuRecord record;
    for (const auto& c : cases) {
        record.set(Field::ProgramName, c.programName);
        EXPECT_EQ(record.isMarkedDeleted(), c.marked) << c.programName;
    }
}

TEST(TrimAtNulTest, CutsAtTheFirstNulThenTrimsTrailingSpaces) {
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {std::string("EDIT\0       ", 12), "EDIT"},
        {"  two words  ", "  two words"},
        {"", ""},
        {std::string("A\0B", 3), "A"},
        {"tab\t ", "tab\t"},
        {std::string("\0x", 2), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trimAtNul(c.text), c.trimmed);
}

TEST(RecordCountTest, NearestWholeNumberHalvesToEven) {
    const struct {
        std::int64_t bytes;
        std::int32_t count;
    } cases[] = {{0, 0},   {74, 0},  {75, 0},  {76, 1},  {150, 1}, {225, 2},
                 {300, 2}, {375, 2}, {376, 3}, {525, 4}, {600, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(recordCount(c.bytes), c.count) << c.bytes << " bytes";
}

TEST(RecordCountTest, ACountBeyondThirtyTwoBitsOverflows) {
    EXPECT_EQ(recordCount(std::int64_t{2147483647} * 150), 2147483647);
    EXPECT_EQ(text::testing::errorOf([] { recordCount(std::int64_t{2147483648} * 150); }),
              text::ErrorCode::Overflow);
}

} // namespace
} // namespace store
