#include "store/purge.h"

#include "dos/work_file.h"
#include "store/menu_entries.h"

#include <algorithm>
#include <string>

namespace store {
namespace {
constexpr std::int32_t kBlockRecords = 4096;
} // namespace

bool PurgeOutcome::wasRemoved(std::int32_t recordNo) const {
    return std::binary_search(removed.begin(), removed.end(), recordNo);
}

std::int32_t PurgeOutcome::renumbered(std::int32_t recordNo) const {
    const auto before = std::lower_bound(removed.begin(), removed.end(), recordNo);
    return recordNo - static_cast<std::int32_t>(before - removed.begin());
}

void PurgeListing::records(std::vector<std::uint8_t>& block, std::int32_t count, std::int32_t first,
                           std::int16_t menu) {
    const std::span<const std::uint8_t> records(block.data(),
                                                static_cast<std::size_t>(count) * kRecordLength);
    forEntriesAmong(records, first, menu,
                    [this](RecordBytes record, std::int32_t recordNo) { entry(record, recordNo); });
}

void markDeleted(ProgramState& state, std::int32_t recordNo) {
    const MenuFileLock lock(state.menuFile);
    state.menuFile.read(recordNo);
    state.menuRec.set(Field::ProgramName, kDeletionMarker);
    state.menuFile.write(recordNo);
}

PurgeOutcome purgeDeletedRecords(dos::Dos& dos, ProgramState& state, int listItemCount,
                                 PurgeListing& listing) {
    MenuFile& menuFile = state.menuFile;
    MenuRecord& record = state.menuRec;
    const std::string workName = menuFile.pathOf(kWorkFileName);
    // Held from the first record read until the new file is in place (the close gives it up),
    // so that no other menu writes the file in between.
    menuFile.lock();
    // A new file of its own, whatever an interrupted purge left at the name; one this purge
    // does not put in place is removed.
    dos::WorkFile work(dos, workName, kRecordLength);
    const int workFileNo = work.fileNo();

    // One pass, a block at a time: a block read, its kept records moved up within it and
    // written in one go, so that the copy costs about what copying the file costs. Only the
    // whole records are copied, as a read of each in turn would stop at a part record.
    PurgeOutcome outcome;
    std::vector<std::uint8_t> block(kBlockRecords * kRecordLength);
    std::int32_t written = 0;
    std::int16_t listed = 0; // the menu of the new header, which is the first record kept
    for (std::int32_t first = 1;; first += kBlockRecords) {
        const std::int32_t whole = menuFile.readRecords(first, block);
        std::int32_t kept = 0;
        for (std::int32_t i = 0; i < whole; ++i) {
            std::uint8_t* bytes = block.data() + static_cast<std::ptrdiff_t>(i) * kRecordLength;
            if (first + i == 1 && listItemCount == 1) {
                // The list stood for a menu whose only entry is going: the header names menu 1.
                std::copy_n(bytes, kRecordLength, record.bytes().begin());
                record.set(Field::WindowNumber, "1");
                std::copy_n(record.bytes().begin(), kRecordLength, bytes);
            }
            if (isMarkedDeleted(RecordBytes(bytes, kRecordLength))) {
                outcome.removed.push_back(first + i);
                continue;
            }
            std::uint8_t* to = block.data() + static_cast<std::ptrdiff_t>(kept) * kRecordLength;
            if (to != bytes)
                std::copy_n(bytes, kRecordLength, to);
            if (written + ++kept == 1)
                listed = windowNumberValueOf(RecordBytes(to, kRecordLength));
        }
        if (kept > 0)
            dos.putRecords(workFileNo, written + 1,
                           std::span(block.data(), static_cast<std::size_t>(kept) * kRecordLength));
        listing.records(block, kept, written + 1, listed);
        block.resize(static_cast<std::size_t>(kBlockRecords) * kRecordLength); // as handed back
        written += kept;
        if (whole < kBlockRecords)
            break;
    }
    listing.complete();
    work.replace(menuFile.pathOf(kMenuFileName));
    menuFile.close();
    menuFile.open();

    if (listed != 0) {
        state.currentWindow = listed;
        outcome.listedMenu = listed;
    }
    return outcome;
}

} // namespace store
