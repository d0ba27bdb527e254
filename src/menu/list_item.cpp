#include "menu/list_item.h"

#include "text/number.h"
#include "text/trim.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace menu {
namespace {
using store::Field;
using store::placementOf;

constexpr std::size_t kRecordNumberColumn = 110;

// The column (from 1) after a field that starts at `column`, and `spaces` after it.
constexpr std::size_t after(Field field, std::size_t column, std::size_t spaces) {
    return column + placementOf(field).width + spaces;
}
constexpr std::size_t kProgramNameColumn = after(Field::ItemDescription, kDescriptionColumn, 6);
constexpr std::size_t kDriveLetterColumn = after(Field::ProgramName, kProgramNameColumn, 9);
constexpr std::size_t kPathNameColumn = after(Field::DriveLetter, kDriveLetterColumn, 0);
constexpr std::size_t kParametersColumn = after(Field::PathName, kPathNameColumn, 0);
static_assert(after(Field::Parameters, kParametersColumn, 0) == kRecordNumberColumn);
} // namespace

std::string menuListItem(const store::MenuRecord& entry, std::int32_t recordNo) {
    std::string line;
    appendMenuListItem(line, entry.bytes(), recordNo);
    return line;
}

// The main list makes one for every entry of a menu: the line blank up to the record number,
// each field copied to its column, in copies of a known size.
void appendMenuListItem(std::string& text, store::RecordBytes entry, std::int32_t recordNo) {
    const std::size_t start = text.size();
    text.append(kRecordNumberColumn - 1, ' ');
    const auto line = text.begin() + static_cast<std::ptrdiff_t>(start);
    const auto put = [&](Field field, std::size_t column) {
        const std::string_view fieldText = store::fieldOf(entry, field);
        std::copy(fieldText.begin(), fieldText.end(),
                  line + static_cast<std::ptrdiff_t>(column - 1));
    };
    put(Field::ItemDescription, kDescriptionColumn);
    put(Field::ProgramName, kProgramNameColumn);
    put(Field::DriveLetter, kDriveLetterColumn);
    put(Field::PathName, kPathNameColumn);
    put(Field::Parameters, kParametersColumn);
    std::array<char, 12> number;
    text.append(number.begin(), std::to_chars(number.begin(), number.end(), recordNo).ptr);
}

std::int32_t recordNumberOf(std::string_view listLine) {
    if (listLine.size() < kRecordNumberColumn)
        return 0;
    // The whole number: a menu file may hold more records than six digits count.
    return text::roundToInt32(text::numericValue(listLine.substr(kRecordNumberColumn - 1)))
        .value_or(0);
}

bool listsEntry(std::string_view listLine, store::RecordBytes entry) {
    std::string line;
    appendMenuListItem(line, entry, 0);
    return listLine.substr(0, kRecordNumberColumn - 1) ==
           std::string_view(line).substr(0, kRecordNumberColumn - 1);
}

} // namespace menu
