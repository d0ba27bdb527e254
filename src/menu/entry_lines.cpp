#include "menu/entry_lines.h"

#include "menu/list_item.h"
#include "store/menu_entries.h"

#include <exception>
#include <semaphore>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace menu {

namespace {

// Runs of records at least this long are listed on another thread, a few at a time.
constexpr std::size_t kThreadedRecords = 4096;
constexpr std::size_t kBuilding = 4;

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

// A thread that builds the lines of one run of records at a time into a store of its own, which
// joins the list and is then filled with the next run. Without a thread to spare, it builds
// them on the thread that hands it the run.
class EntryLineBatches::Builder {
  public:
    // `rows`: how many lines of the list are shown first, to be found among each run's.
    Builder(bool sorted, std::int16_t menu, int rows) : menu_(menu), rows_(rows), lines_(sorted) {
        try {
            thread_ = std::thread([this] { serve(); });
        } catch (const std::system_error&) {
        }
    }
    ~Builder() {
        if (!thread_.joinable())
            return;
        stopping_ = true;
        start_.release();
        thread_.join();
    }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // The lines of the first `count` records of `block`, the first of them record `first`,
    // built from now on; the block's storage is taken, and storage that has served given back.
    void take(std::vector<std::uint8_t>& block, std::int32_t count, std::int32_t first) {
        block_.swap(block);
        records_ = std::span(block_.data(), static_cast<std::size_t>(count) * store::kRecordLength);
        first_ = first;
        if (!thread_.joinable()) {
            build();
            return;
        }
        start_.release();
    }
    // Waits for the lines, whose failure is raised here; they may be taken then.
    ui::ListItemStore& lines() {
        if (thread_.joinable())
            done_.acquire();
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
        return lines_;
    }
    std::vector<std::uint8_t>& block() { return block_; }

  private:
    void serve() {
        for (;;) {
            start_.acquire();
            if (stopping_)
                return;
            try {
                build();
            } catch (...) {
                failure_ = std::current_exception();
            }
            done_.release();
        }
    }
    void build() {
        store::forEntriesAmong(
            records_, first_, menu_, [this](store::RecordBytes entry, std::int32_t r) {
                lines_.addWritten([&](std::string& text) { appendMenuListItem(text, entry, r); });
            });
        lines_.findFirstOfRun(rows_);
    }

    std::int16_t menu_;
    int rows_;
    ui::ListItemStore lines_;
    std::vector<std::uint8_t> block_;
    std::span<const std::uint8_t> records_; // of the block
    std::int32_t first_ = 0;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::binary_semaphore start_{0}, done_{0};
    // Started by the constructor's body, once every member is made; joined by the destructor's.
    std::thread thread_;
};

EntryLineBatches::EntryLineBatches(ui::ListBox& list, std::int16_t menu)
    : list_(list), menu_(menu) {}

// The builders finish the runs in hand before they go.
EntryLineBatches::~EntryLineBatches() = default;

void EntryLineBatches::takeRecords(std::vector<std::uint8_t>& block, std::int32_t count,
                                   std::int32_t first) {
    if (static_cast<std::size_t>(count) < kThreadedRecords) {
        finish(); // the lines before these come first
        const std::span<const std::uint8_t> records(block.data(), static_cast<std::size_t>(count) *
                                                                      store::kRecordLength);
        store::forEntriesAmong(
            records, first, menu_,
            [this](store::RecordBytes entry, std::int32_t r) { addEntryLine(list_, entry, r); });
        return;
    }
    Builder& builder = freeBuilder();
    builder.take(block, count, first);
    building_.push_back(&builder);
    if (!served_.empty()) {
        block.swap(served_.back());
        served_.pop_back();
    }
}

EntryLineBatches::Builder& EntryLineBatches::freeBuilder() {
    if (idle_.empty()) {
        if (builders_.size() < kBuilding)
            return *builders_.emplace_back(
                std::make_unique<Builder>(list_.sorted(), menu_, list_.shownRows()));
        joinOldest();
    }
    Builder& builder = *idle_.back();
    idle_.pop_back();
    return builder;
}

void EntryLineBatches::joinOldest() {
    Builder& oldest = *building_.front();
    building_.pop_front();
    idle_.push_back(&oldest);
    list_.addItems(oldest.lines());
    served_.push_back(std::move(oldest.block()));
}

void EntryLineBatches::finish() {
    while (!building_.empty())
        joinOldest();
}

void addEntryLine(ui::ListBox& list, store::RecordBytes entry, std::int32_t recordNo) {
    list.addWrittenItem([&](std::string& text) { appendMenuListItem(text, entry, recordNo); });
}

bool refillEntryLines(ui::ListBox& list, store::ProgramState& state, MenuToList menu) {
    const std::int32_t count = state.menuFile.count();
    list.clear();
    if (menu == MenuToList::NamedInTheHeader)
        state.menuFile.read(1);
    state.listedGeneration = state.menuFile.generation();
    if (count <= 1)
        return false;
    if (menu == MenuToList::NamedInTheHeader)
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
