#pragma once

#include "store/menu_file.h"
#include "ui/list_box.h"

#include <cstdint>

namespace menu {

// Adds to the main list the line of every entry of `menu` (MenuListItem, with the entry's
// record number), in record order; whether there was any.
bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu);

} // namespace menu
