#pragma once

#include "store/menu_file.h"
#include "store/program_state.h"
#include "ui/list_box.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace menu {

// Adds to the main list the line of every entry of `menu` (MenuListItem, with the entry's
// record number), in record order; whether there was any.
bool addEntryLines(ui::ListBox& list, store::MenuFile& file, std::int16_t menu);
// Adds the line of one entry.
void addEntryLine(ui::ListBox& list, store::RecordBytes entry, std::int32_t recordNo);

// The lines of the entries of one menu among runs of records handed in record order, added to
// the list in that order. A long run has its lines built on another thread, into a store of
// its own that joins the list once the runs before it have: a menu of a million entries is
// listed by several cores while this thread reads the file on. The same few threads build one
// run after another, each into the storage its last one gave up. A short run is listed here.
class EntryLineBatches {
  public:
    EntryLineBatches(ui::ListBox& list, std::int16_t menu);
    ~EntryLineBatches();
    EntryLineBatches(const EntryLineBatches&) = delete;
    EntryLineBatches& operator=(const EntryLineBatches&) = delete;

    // Records `first`, `first` + 1, ..., the first `count` of `block` (whole records), whose
    // storage it takes for a long run, handing back storage of its own that has served.
    void takeRecords(std::vector<std::uint8_t>& block, std::int32_t count, std::int32_t first);
    // Every line in the list.
    void finish();

  private:
    class Builder;
    // A builder with nothing in hand: a new one while there are fewer than a few, else the
    // one whose run joins the list first, once it has.
    Builder& freeBuilder();
    void joinOldest();

    ui::ListBox& list_;
    std::int16_t menu_;
    std::vector<std::unique_ptr<Builder>> builders_;
    std::vector<Builder*> idle_;
    std::deque<Builder*> building_;                 // in the order of their runs
    std::vector<std::vector<std::uint8_t>> served_; // blocks of records to read into again
};
// Which menu a refill of the main list lists: the one it listed (CurrentWindow), as after
// another menu's purge renumbered the entries, or the one the header names now, which becomes
// CurrentWindow: the header is another program's to change meanwhile.
enum class MenuToList { Listed, NamedInTheHeader };
// The main list emptied and filled again with the entries of `menu` (none when the file has
// no entries); whether it lists any. Notes the file's generation the list was filled at.
bool refillEntryLines(ui::ListBox& list, store::ProgramState& state, MenuToList menu);

// Under the lock: where the entry of a main-list line stands now (store::locateEntry), an
// entry of the current menu that the line was made from; none when it was changed or deleted.
std::optional<std::int32_t> locateListedEntry(store::ProgramState& state, std::string_view line);
// The index of the line that carries record `recordNo`; -1 when none does.
int lineOfRecord(const ui::ListBox& list, std::int32_t recordNo);

} // namespace menu
