#include "menu/list_item.h"

#include "text/number.h"
#include "text/trim.h"

namespace menu {
namespace {
constexpr std::size_t kRecordNumberColumn = 110;
constexpr std::size_t kRecordNumberDigits = 6;
} // namespace

std::string menuListItem(const store::MenuRecord& entry, std::int32_t recordNo) {
    using store::Field;
    std::string line = " ";
    line += entry.get(Field::ItemDescription);
    line += std::string(6, ' ');
    line += entry.get(Field::ProgramName);
    line += std::string(9, ' ');
    line += entry.get(Field::DriveLetter);
    line += entry.get(Field::PathName);
    line += entry.get(Field::Parameters);
    line += text::trimLeft(text::numberText(recordNo));
    return line;
}

std::int32_t recordNumberOf(std::string_view listLine) {
    if (listLine.size() < kRecordNumberColumn)
        return 0;
    const auto digits = listLine.substr(kRecordNumberColumn - 1, kRecordNumberDigits);
    return text::roundToInt32(text::numericValue(digits)).value_or(0);
}

} // namespace menu
