#pragma once

#include "store/menu_record.h"
#include "text/trim.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace menu {

// A line of the main list (MenuListItem). The fields of the entry stand at fixed columns, at
// their full width; the entry's record number follows from column 110, so the line carries
// it back to whoever reads the selected line. Only the description fits in the list box.
std::string menuListItem(const store::MenuRecord& entry, std::int32_t recordNo);
// The same appended to `text`: a list of many lines has each built where it is kept.
void appendMenuListItem(std::string& text, store::RecordBytes entry, std::int32_t recordNo);

// The record number of a list line: the characters from column 110, all of them, read as a
// number and rounded; 0 when there is none.
std::int32_t recordNumberOf(std::string_view listLine);

// Whether a list line was made from this entry, whatever record number it carries.
bool listsEntry(std::string_view listLine, store::RecordBytes entry);

// The description a list line shows: its characters from column 2, at most the field's
// width, trailing spaces removed. Inline, as a find reads it of every line.
inline constexpr std::size_t kDescriptionColumn = 2, kDescriptionWidth = 30;
inline std::string_view descriptionOf(std::string_view listLine) {
    if (listLine.size() < kDescriptionColumn)
        return {};
    return text::trimRight(listLine.substr(kDescriptionColumn - 1, kDescriptionWidth));
}

} // namespace menu
