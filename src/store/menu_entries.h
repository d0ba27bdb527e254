#pragma once

#include "store/menu_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace store {

// The entries of one menu: records 2 to the count, in record order, whose WindowNumber has
// that menu's number as its value. A value of 0 (a space, a letter, "0") belongs to no menu,
// so menu 0 has no entries, whatever the records hold.

// The rule itself: whether record `recordNo`, of these bytes, is an entry of `menu`.
bool isEntryOf(RecordBytes record, std::int32_t recordNo, std::int16_t menu);

// `add` for each entry of `menu` among records `first`, `first` + 1, ..., whose bytes
// `records` holds one after the other (a whole number of records): its bytes and its number.
template <class Add>
void forEntriesAmong(std::span<const std::uint8_t> records, std::int32_t first, std::int16_t menu,
                     Add&& add) {
    const std::size_t count = records.size() / kRecordLength;
    for (std::size_t i = 0; i < count; ++i) {
        const RecordBytes entry(records.data() + i * kRecordLength, kRecordLength);
        const auto recordNo = first + static_cast<std::int32_t>(i);
        if (isEntryOf(entry, recordNo, menu))
            add(entry, recordNo);
    }
}

// Calls `visit` with the record number of each entry of `menu`, the entry in the record
// buffer, until `visit` returns false.
void visitEntriesOf(MenuFile& file, std::int16_t menu,
                    const std::function<bool(std::int32_t recordNo)>& visit);

// The records from `first` to the count, read a block of 16,384 at a time (the record
// buffer is left alone): `visit` gets each block, how many whole records it holds from its
// start, and the first one's number. It may swap the block's storage for other storage,
// which the next block is read into.
void visitRecordBlocks(
    MenuFile& file, std::int32_t first,
    const std::function<void(std::vector<std::uint8_t>& block, std::int32_t records,
                             std::int32_t firstRecord)>& visit);

// The first entry of `menu` in record order, left in the record buffer; none when the menu
// has no entry (the buffer then holds whatever was read last).
std::optional<std::int32_t> firstEntryOf(MenuFile& file, std::int16_t menu);

// Where the entry a screen showed stands now, asked under the lock: record `recordNo` when
// `isShown` says it still holds the entry; else, when the file has been replaced since the
// entry was read (the generation `readAt` is past: another menu's purge moved the records up),
// the nearest record before it that does, as a purge keeps the records' order; else none (it
// was changed or deleted). The record found is left in the buffer.
std::optional<std::int32_t>
locateEntry(MenuFile& file, std::int32_t recordNo, std::uint64_t readAt,
            const std::function<bool(std::int32_t, RecordBytes)>& isShown);

} // namespace store
