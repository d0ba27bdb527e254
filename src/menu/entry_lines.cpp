#include "menu/entry_lines.h"

#include "menu/list_item.h"
#include "store/menu_entries.h"

namespace menu {

bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu) {
    bool found = false;
    store::visitEntriesOf(file, menu, [&](std::int32_t r) {
        list.addItem(menuListItem(file.buffer(), r));
        found = true;
        return true;
    });
    return found;
}

void removeAllLines(ui::ListBox& list) {
    // From the last line, which moves no other: quick however long the list.
    for (int i = list.itemCount(); i-- > 0;)
        list.removeItem(i);
}

} // namespace menu
