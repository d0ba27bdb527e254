#include "menu/entry_lines.h"

#include "menu/list_item.h"
#include "store/menu_entries.h"

#include <future>
#include <string>
#include <system_error>

namespace menu {

namespace {

// Runs of records at least this long are listed on another thread, a few at a time.
constexpr std::size_t kThreadedRecords = 4096;
constexpr std::size_t kBuilding = 4;

// `add` for each entry of `menu` among records `first`, `first` + 1, ...
template <class Add>
void forEntriesAmong(std::span<const std::uint8_t> records, std::int32_t first, std::int16_t menu,
                     Add&& add) {
    const std::size_t count = records.size() / store::kRecordLength;
    for (std::size_t i = 0; i < count; ++i) {
        const store::RecordBytes entry(records.data() + i * store::kRecordLength,
                                       store::kRecordLength);
        const auto recordNo = first + static_cast<std::int32_t>(i);
        if (store::isEntryOf(entry, recordNo, menu))
            add(entry, recordNo);
    }
}

} // namespace

bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu) {
    if (menu == 0)
        return false;
    const int before = list.itemCount();
    EntryLineBatches batches(list, menu);
    store::visitRecordBlocks(file, 2,
                             [&](std::vector<std::uint8_t>& block, std::int32_t count,
                                 std::int32_t first) { batches.takeRecords(block, count, first); });
    batches.finish();
    return list.itemCount() > before;
}

struct EntryLineBatches::Batch {
    explicit Batch(bool sorted) : lines(sorted) {}
    std::vector<std::uint8_t> block;
    std::span<const std::uint8_t> records; // of the block
    std::int32_t first = 0;
    ui::ListItemStore lines;
    std::future<void> built;
};

EntryLineBatches::EntryLineBatches(ui::ListBox& list, std::int16_t menu)
    : list_(list), menu_(menu) {}

EntryLineBatches::~EntryLineBatches() {
    for (const auto& batch : building_)
        if (batch->built.valid())
            batch->built.wait();
}

void EntryLineBatches::addRecords(std::span<const std::uint8_t> records, std::int32_t first) {
    if (records.size() / store::kRecordLength < kThreadedRecords) {
        finish(); // the lines before these come first
        forEntriesAmong(records, first, menu_, [this](store::RecordBytes entry, std::int32_t r) {
            addEntryLine(list_, entry, r);
        });
        return;
    }
    auto batch = std::make_unique<Batch>(list_.sorted());
    if (!served_.empty()) {
        batch->block.swap(served_.back());
        served_.pop_back();
    }
    batch->block.assign(records.begin(), records.end());
    batch->records = batch->block;
    batch->first = first;
    build(std::move(batch));
}

void EntryLineBatches::takeRecords(std::vector<std::uint8_t>& block, std::int32_t count,
                                   std::int32_t first) {
    const std::span<const std::uint8_t> records(block.data(), static_cast<std::size_t>(count) *
                                                                  store::kRecordLength);
    if (static_cast<std::size_t>(count) < kThreadedRecords) {
        addRecords(records, first);
        return;
    }
    auto batch = std::make_unique<Batch>(list_.sorted());
    batch->block.swap(block);
    if (!served_.empty()) {
        block.swap(served_.back());
        served_.pop_back();
    }
    batch->records = records;
    batch->first = first;
    build(std::move(batch));
}

void EntryLineBatches::build(std::unique_ptr<Batch> batch) {
    if (building_.size() >= kBuilding)
        joinOldest();
    Batch& b = *batch;
    const auto lines = [&b, menu = menu_] {
        forEntriesAmong(b.records, b.first, menu, [&b](store::RecordBytes entry, std::int32_t r) {
            b.lines.addWritten([&](std::string& text) { appendMenuListItem(text, entry, r); });
        });
    };
    try {
        b.built = std::async(std::launch::async, lines);
    } catch (const std::system_error&) {
        lines(); // no thread to spare: here
    }
    building_.push_back(std::move(batch));
}

void EntryLineBatches::joinOldest() {
    Batch& oldest = *building_.front();
    if (oldest.built.valid())
        oldest.built.get(); // a failure of the build is raised here
    list_.addItems(oldest.lines);
    served_.push_back(std::move(oldest.block));
    building_.pop_front();
}

void EntryLineBatches::finish() {
    while (!building_.empty())
        joinOldest();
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
