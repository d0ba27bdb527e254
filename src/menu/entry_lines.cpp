#include "menu/entry_lines.h"

#include "menu/list_item.h"
#include "store/menu_entries.h"

namespace menu {

bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu) {
    bool found = false;
    store::visitEntriesOf(file, menu, [&](std::int32_t r) {
        addEntryLine(list, file.buffer().bytes(), r);
        found = true;
        return true;
    });
    return found;
}

void addEntryLine(ui::ListBox& list, store::RecordBytes entry, std::int32_t recordNo) {
    list.addWrittenItem([&](std::string& text) { appendMenuListItem(text, entry, recordNo); });
}

} // namespace menu
