#include "menu/list_item.h"

#include <gtest/gtest.h>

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

TEST(MenuListItem, RecordNumberReadsBack) {
    for (std::int32_t n : {2, 9, 10, 999999})
        EXPECT_EQ(menu::recordNumberOf(menu::menuListItem(entry("x"), n)), n);
    // Seven digits cannot be read back: only six characters are looked at.
    EXPECT_EQ(menu::recordNumberOf(menu::menuListItem(entry("x"), 1234567)), 123456);
    EXPECT_EQ(menu::recordNumberOf("too short"), 0);
    EXPECT_EQ(menu::recordNumberOf(std::string(109, ' ') + "abc"), 0);
}

} // namespace
