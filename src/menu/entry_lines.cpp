#include "menu/entry_lines.h"

#include "menu/list_item.h"
#include "store/menu_entries.h"

namespace menu {

bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu) {
    bool found = false;
    store::visitEntryBytesOf(file, menu, [&](store::RecordBytes entry, std::int32_t r) {
        addEntryLine(list, entry, r);
        found = true;
    });
    return found;
}

void addEntryLine(ui::ListBox& list, store::RecordBytes entry, std::int32_t recordNo) {
    list.addWrittenItem([&](std::string& text) { appendMenuListItem(text, entry, recordNo); });
}

bool refillEntryLines(ui::ListBox& list, store::ProgramState& state) {
    const std::int32_t count = state.menuFile.count();
    list.clear();
    state.menuFile.read(1);
    state.listedGeneration = state.menuFile.generation();
    if (count <= 1)
        return false;
    state.currentWindow = state.menuRec.windowNumberValue();
    return addEntryLines(list, state.menuFile, state.currentWindow);
}

std::optional<std::int32_t> locateListedEntry(store::ProgramState& state, std::string_view line) {
    return store::locateEntry(state.menuFile, recordNumberOf(line), state.listedGeneration,
                              [&](std::int32_t r, store::RecordBytes entry) {
                                  return store::isEntryOf(entry, r, state.currentWindow) &&
                                         listsEntry(line, entry);
                              });
}

int lineOfRecord(const ui::ListBox& list, std::int32_t recordNo) {
    for (int i = 0; i < list.itemCount(); ++i)
        if (recordNumberOf(list.item(i)) == recordNo)
            return i;
    return -1;
}

} // namespace menu
