#include "menu/entry_lines.h"

#include "menu/list_item.h"
#include "store/menu_entries.h"

namespace menu {

bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu) {
    bool found = false;
    std::string line;
    store::visitEntriesOf(file, menu, [&](std::int32_t r) {
        writeMenuListItem(line, file.buffer(), r);
        list.addItem(line);
        found = true;
        return true;
    });
    return found;
}

} // namespace menu
