#include "store/menu_entries.h"

namespace store {

bool isEntryOf(RecordBytes record, std::int32_t recordNo, std::int16_t menu) {
    return recordNo >= 2 && menu != 0 && windowNumberValueOf(record) == menu;
}

void visitEntriesOf(MenuFile& file, std::int16_t menu,
                    const std::function<bool(std::int32_t recordNo)>& visit) {
    if (menu == 0)
        return;
    const std::int32_t count = file.count();
    for (std::int32_t r = 2; r <= count; ++r) {
        file.read(r);
        if (isEntryOf(file.buffer().bytes(), r, menu) && !visit(r))
            return;
    }
}

std::optional<std::int32_t> firstEntryOf(MenuFile& file, std::int16_t menu) {
    std::optional<std::int32_t> first;
    visitEntriesOf(file, menu, [&first](std::int32_t r) {
        first = r;
        return false;
    });
    return first;
}

} // namespace store
