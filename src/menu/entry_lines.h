#pragma once

#include "store/menu_file.h"
#include "store/program_state.h"
#include "ui/list_box.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace menu {

// Adds to the main list the line of every entry of `menu` (MenuListItem, with the entry's
// record number), in record order; whether there was any.
bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu);
// Adds the line of one entry.
void addEntryLine(ui::ListBox& list, store::RecordBytes entry, std::int32_t recordNo);
// The main list emptied and filled again with the entries of the menu the header names, which
// becomes CurrentWindow (none when the file has no entries); whether it lists any. Notes the
// file's generation the list was filled at.
bool refillEntryLines(ui::ListBox& list, store::ProgramState& state);

// Under the lock: where the entry of a main-list line stands now (store::locateEntry), an
// entry of the current menu that the line was made from; none when it was changed or deleted.
std::optional<std::int32_t> locateListedEntry(store::ProgramState& state, std::string_view line);
// The index of the line that carries record `recordNo`; -1 when none does.
int lineOfRecord(const ui::ListBox& list, std::int32_t recordNo);

} // namespace menu
