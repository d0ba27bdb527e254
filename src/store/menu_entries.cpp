#include "store/menu_entries.h"

#include <algorithm>
#include <vector>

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

void visitRecordBlocks(
    MenuFile& file, std::int32_t first,
    const std::function<void(std::vector<std::uint8_t>& block, std::int32_t records,
                             std::int32_t firstRecord)>& visit) {
    constexpr std::int32_t kBlockRecords = 16'384;
    const std::int32_t count = file.count();
    std::vector<std::uint8_t> block;
    for (; first <= count; first += kBlockRecords) {
        // No bigger than what is left: a small menu's start pays for no zeroed megabytes.
        const std::size_t bytes =
            static_cast<std::size_t>(std::min(kBlockRecords, count - first + 1)) * kRecordLength;
        if (block.size() < bytes)
            block.resize(bytes);
        const std::int32_t whole =
            std::min(file.readRecords(first, std::span(block.data(), bytes)), count - first + 1);
        visit(block, whole, first);
        if (whole < kBlockRecords)
            break;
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

std::optional<std::int32_t>
locateEntry(MenuFile& file, std::int32_t recordNo, std::uint64_t readAt,
            const std::function<bool(std::int32_t, RecordBytes)>& isShown) {
    const std::int32_t count = file.count();
    const auto holds = [&](std::int32_t r) {
        file.read(r);
        return isShown(r, file.buffer().bytes());
    };
    if (recordNo >= 2 && recordNo <= count && holds(recordNo))
        return recordNo;
    if (file.generation() == readAt)
        return std::nullopt;
    for (std::int32_t r = std::min(recordNo - 1, count); r >= 2; --r)
        if (holds(r))
            return r;
    return std::nullopt;
}

} // namespace store
