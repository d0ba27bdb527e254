#include "menu/list_item.h"

#include "text/number.h"
#include "text/trim.h"

namespace menu {
namespace {
constexpr std::size_t kRecordNumberColumn = 110;
constexpr std::size_t kRecordNumberDigits = 6;
constexpr std::size_t kDescriptionColumn = 2;
} // namespace

// Built in place: the main list makes one for every entry of a menu.
std::string menuListItem(const store::MenuRecord& entry, std::int32_t recordNo) {
    using store::Field;
    const std::string number = text::numberText(recordNo);
    std::string line;
    line.reserve(kRecordNumberColumn + number.size());
    line += ' ';
    line += entry.view(Field::ItemDescription);
    line.append(6, ' ');
    line += entry.view(Field::ProgramName);
    line.append(9, ' ');
    line += entry.view(Field::DriveLetter);
    line += entry.view(Field::PathName);
    line += entry.view(Field::Parameters);
    line += text::trimLeft(number);
    return line;
}

std::int32_t recordNumberOf(std::string_view listLine) {
    if (listLine.size() < kRecordNumberColumn)
        return 0;
    const auto digits = listLine.substr(kRecordNumberColumn - 1, kRecordNumberDigits);
    return text::roundToInt32(text::numericValue(digits)).value_or(0);
}

std::string_view descriptionOf(std::string_view listLine) {
    if (listLine.size() < kDescriptionColumn)
        return {};
    return text::trimRight(listLine.substr(kDescriptionColumn - 1, kDescriptionWidth));
}

} // namespace menu
