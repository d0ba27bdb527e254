#include "store/purge.h"

#include <algorithm>
#include <string>

namespace store {
namespace {
constexpr std::size_t kBlockRecords = 256;
} // namespace

bool PurgeOutcome::wasRemoved(std::int32_t recordNo) const {
    return std::binary_search(removed.begin(), removed.end(), recordNo);
}

std::int32_t PurgeOutcome::renumbered(std::int32_t recordNo) const {
    const auto before = std::lower_bound(removed.begin(), removed.end(), recordNo);
    return recordNo - static_cast<std::int32_t>(before - removed.begin());
}

void markDeleted(ProgramState& state, std::int32_t recordNo) {
    state.menuFile.read(recordNo);
    state.menuRec.set(Field::ProgramName, kDeletionMarker);
    state.menuFile.write(recordNo);
}

PurgeOutcome purgeDeletedRecords(dos::Dos& dos, ProgramState& state, int listItemCount) {
    MenuFile& menuFile = state.menuFile;
    MenuRecord& record = state.menuRec;
    const std::string workName = menuFile.pathOf(kWorkFileName);
    // A work file left by an interrupted purge would keep its records past the copied ones:
    // opening creates a missing file but leaves an existing one as it is.
    if (dos.normalFileExists(workName))
        dos.kill(workName);
    const int workFileNo = dos.freeFile();
    dos.openRandom(workFileNo, workName, kRecordLength);

    PurgeOutcome outcome;
    menuFile.read(1);
    if (listItemCount == 1)
        record.set(Field::WindowNumber, "1");
    // The kept records go out a block at a time: one write for many records, not one each.
    std::vector<std::uint8_t> block;
    block.reserve(kBlockRecords * kRecordLength);
    std::int32_t written = 0;
    const auto writeBlock = [&] {
        if (block.empty())
            return;
        dos.putRecords(workFileNo, written + 1, block);
        written += static_cast<std::int32_t>(block.size() / kRecordLength);
        block.clear();
    };
    for (std::int32_t recordNo = 1; !menuFile.endOfFile(); ++recordNo) {
        if (record.isMarkedDeleted()) {
            outcome.removed.push_back(recordNo);
        } else {
            block.insert(block.end(), record.bytes().begin(), record.bytes().end());
            if (block.size() == kBlockRecords * kRecordLength)
                writeBlock();
        }
        menuFile.readNext();
    }
    writeBlock();
    dos.close(workFileNo);
    menuFile.close();
    dos.replace(workName, menuFile.pathOf(kMenuFileName));
    menuFile.open();

    if (menuFile.count() == 0)
        return outcome;
    menuFile.read(1);
    const std::int16_t window = record.windowNumberValue();
    if (window == 0)
        return outcome;
    state.currentWindow = window;
    outcome.listedMenu = window;
    return outcome;
}

} // namespace store
