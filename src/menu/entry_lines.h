#pragma once

#include "store/menu_file.h"
#include "ui/list_box.h"

#include <cstdint>

namespace menu {

// Adds to the main list the line of every entry of `menu` (MenuListItem, with the entry's
// record number), in record order; whether there was any.
bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu);
// Adds the line of one entry.
void addEntryLine(ui::ListBox& list, store::RecordBytes entry, std::int32_t recordNo);

} // namespace menu
