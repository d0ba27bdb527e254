#pragma once

#include "dos/dos.h"
#include "store/program_state.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace store {

// The purge's work file, beside the menu file.
inline constexpr std::string_view kWorkFileName = "NewFile.Dat";

// What a purge hands on: to the main list, the menu it is to show now; to whoever holds a
// record number from before the purge, how the numbers moved.
struct PurgeOutcome {
    // The menu whose entries the main list is to hold (CurrentWindow, taken from the
    // rewritten header); none when the file has no header or it names no menu: the list
    // stays empty and CurrentWindow as it was.
    std::optional<std::int16_t> listedMenu;
    // The numbers the removed records had, ascending.
    std::vector<std::int32_t> removed;

    bool wasRemoved(std::int32_t recordNo) const;
    // The number the record that had `recordNo` has now; for a removed record, the number
    // of the first kept record after it (one past the last record when there is none).
    std::int32_t renumbered(std::int32_t recordNo) const;
};

// Where a purge hands the entries of the menu the new header names. This one keeps none,
// for a purge with no list to refill.
class PurgeListing {
  public:
    virtual ~PurgeListing() = default;
    // One entry, in record order: its bytes, valid for the call, and its new record number.
    virtual void entry(RecordBytes /*entry*/, std::int32_t /*recordNo*/) {}
    // The records of the new file `first`, `first` + 1, ..., the first `count` of `block`
    // (already written), in record order; the entries of `menu` among them are to be listed.
    // It may swap the block's storage for storage of its own as large. Unless overridden,
    // entry() for each of them.
    virtual void records(std::vector<std::uint8_t>& block, std::int32_t count, std::int32_t first,
                         std::int16_t menu);
    // Every entry has been handed; the new file is flushed to the disk and put in place next.
    virtual void complete() {}
};

// The first half of every deletion: record `recordNo` read, marked with the deletion marker
// in its ProgramName and written back, its other bytes as they were.
void markDeleted(ProgramState& state, std::int32_t recordNo);

// PurgeDeletedRecords without its screen: copies every record not marked deleted, in order,
// into the work file (made new and empty), puts the work file in the menu file's place in
// one step and opens the menu file again. A main list of exactly one line (`listItemCount`)
// stood for a menu whose only entry is going, so the header then names menu 1. Whenever the
// purge is interrupted, MNUCNF.DAT holds either all the old records or the new ones. The file
// is locked from the first record read until the new one is in its place, so that a change
// another menu on the directory makes waits, and then goes into the new file.
//
// The main list is rebuilt from the same one pass over the file, through `listing`, while
// the records are copied and before the new file is in place: the caller keeps what it is
// given until the purge has returned. The record buffer holds no useful record afterwards.
PurgeOutcome purgeDeletedRecords(dos::Dos& dos, ProgramState& state, int listItemCount,
                                 PurgeListing& listing);

} // namespace store
