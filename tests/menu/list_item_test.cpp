#include "menu/list_item.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using store::Field;

store::MenuRecord entry(std::string_view description) {
    store::MenuRecord record;
    record.blank();
    record.set(Field::ItemDescription, description);
    record.set(Field::WindowNumber, "2");
    record.set(Field::ProgramName, "EDIT");
    record.set(Field::DriveLetter, "C");
    record.set(Field::PathName, "\\DOS");
    record.set(Field::Parameters, "README.TXT");
    return record;
}

TEST(MenuListItem, FieldsStandAtTheirColumnsAndTheRecordNumberFromColumn110) {
    const std::string line = menu::menuListItem(entry("Word"), 17);
    ASSERT_EQ(line.size(), 109u + 2);
    EXPECT_EQ(line.substr(0, 1), " ");
    EXPECT_EQ(line.substr(1, 30), "Word" + std::string(26, ' '));
    EXPECT_EQ(line.substr(31, 6), std::string(6, ' '));
    EXPECT_EQ(line.substr(37, 12), "EDIT        ");
    EXPECT_EQ(line.substr(49, 9), std::string(9, ' '));
    EXPECT_EQ(line.substr(58, 1), "C");
    EXPECT_EQ(line.substr(59, 30), "\\DOS" + std::string(26, ' '));
    EXPECT_EQ(line.substr(89, 20), "README.TXT" + std::string(10, ' '));
    EXPECT_EQ(line.substr(109), "17");
}

TEST(MenuListItem, RecordNumbersOfAnyLengthReadBackWhole) {
    // Around each new digit: a file of 150 MB holds 1,000,000 records, one of 1.5 GB ten million.
    for (std::int32_t n : {2, 9, 10, 99'999, 100'000, 999'999, 1'000'000, 2'999'999, 10'000'000,
                           std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(menu::recordNumberOf(menu::menuListItem(entry("x"), n)), n) << n;
    EXPECT_EQ(menu::recordNumberOf("too short"), 0);
    EXPECT_EQ(menu::recordNumberOf(std::string(109, ' ') + "abc"), 0);
}

} // namespace
