#include "maint/maintenance.h"

#include "menu/entry_lines.h"
#include "menu/list_item.h"
#include "menu/lock_wait_box.h"
#include "menu/main_menu.h"
#include "menu/names/menuwin_names.h"
#include "store/menu_entries.h"
#include "text/number.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu_item.h"
#include "ui/text_box.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace maint {
namespace {

using store::Field;

constexpr std::string_view kFormName = "ConfOpt";
constexpr std::string_view kField = "OptText";
constexpr int kMenuNumberField = 1;
constexpr int kMenuDescriptionField = 2;
constexpr int kProgramNameField = 3;
constexpr int kFieldCount = static_cast<int>(kRecordFields.size());
// The record fields' widths; the stored text boxes are wider.
constexpr std::array<int, kFieldCount> kFieldWidths = {30, 1, 25, 12, 1, 30, 20};

constexpr std::array<std::string_view, kFieldCount> kFieldHelp = {
    "Brief Description of Menu Item.",
    "Window Number to be grouped with",
    "Description of Menu Window.",
    "Program name to run without extension(ie Qbasic)",
    "Drive Letter(ie C) where program can be found.",
    "Path Name (ie \\dos) where program can be found.",
    "Any parameters to pass when loading program.",
};

// The main list refilled from the entries a purge hands over, their lines built on other
// threads while the purge copies on. Once it has them all, it is sorted on another thread
// while the purge waits for the new file to reach the disk.
class MainListRefill final : public store::PurgeListing {
  public:
    explicit MainListRefill(ui::ListBox& list) : list_(list) {}
    void records(std::vector<std::uint8_t>& block, std::int32_t count, std::int32_t first,
                 std::int16_t menu) override {
        if (count == 0)
            return; // the first records kept include the new header, which names the menu
        if (!lines_)
            lines_.emplace(list_, menu);
        lines_->takeRecords(block, count, first);
    }
    void complete() override {
        if (lines_)
            lines_->finish();
        list_.settleAside();
    }

  private:
    ui::ListBox& list_;
    std::optional<menu::EntryLineBatches> lines_; // once the new header names the menu
};

} // namespace

Maintenance::Maintenance(ui::Toolkit& toolkit, dos::Dos& dos, store::ProgramState& state)
    : toolkit_(toolkit), dos_(dos), state_(state) {}

void Maintenance::install() {
    toolkit_.addBinder(kFormName, [this](ui::Form& confOpt) { bind(confOpt); });
    toolkit_.addBinder(menu::menuwin::kForm, [this](ui::Form& menuwin) { bindOpenings(menuwin); });
}

ui::Form& Maintenance::form() {
    return toolkit_.form(kFormName);
}
ui::Form& Maintenance::mainForm() {
    return toolkit_.form(menu::menuwin::kForm);
}
ui::ListBox& Maintenance::mainList() {
    return mainForm().control<ui::ListBox>(menu::menuwin::kList);
}
ui::TextBox& Maintenance::field(int index) {
    return form().control<ui::TextBox>(kField, index);
}

void Maintenance::bind(ui::Form& confOpt) {
    confOpt.onLoad([this] { load(); });
    confOpt.onGotFocus(kField, [this](int index) {
        field(index).setBackColor(ui::Red);
        field(index).setForeColor(ui::BrightWhite);
    });
    confOpt.onLostFocus(kField, [this](int index) { fieldLostFocus(index); });
    confOpt.onKeyDown(kField, [this](int index, ui::KeyArgs& key) { fieldKey(index, key); });
    confOpt.onClick("AddMnu", [this](int) { add(); });
    confOpt.onClick("UpdMnu", [this](int) { update(); });
    confOpt.onClick("DelUpd", [this](int) { deleteShownEntry(); });
    confOpt.onClick("ExitMnu", [this](int) { leaveMaintenance(); });
}

void Maintenance::bindOpenings(ui::Form& menuwin) {
    menuwin.onClick(menu::menuwin::kMaintenanceCommand, [this](int) { openForAdding(); });
    menu::onListKeys(toolkit_, menuwin, [this](ui::KeyArgs& key) { mainListKey(key); });
}

void Maintenance::load() {
    for (int i = 0; i < kFieldCount; ++i)
        field(i).setWidth(kFieldWidths[static_cast<std::size_t>(i)]);
    resumeAt_ = 0;
}

// --- Opening, from the main window.

void Maintenance::mainListKey(const ui::KeyArgs& key) {
    // Typed lower-case letters only: with Shift or Caps Lock the keys do nothing.
    if (!key.typed || (key.shift & ui::shift::Alt) != 0)
        return;
    if (key.code == 'a')
        openForAdding();
    else if (key.code == 'e')
        openForEditing();
    else if (key.code == 'd')
        deleteSelectedLine();
}

void Maintenance::openForAdding() {
    ui::Form& confOpt = form();
    confOpt.menuItem("AddMnu").setEnabled(true);
    confOpt.show();
}

void Maintenance::openForEditing() {
    ui::ListBox& list = mainList();
    if (list.selectedIndex() < 0)
        return;
    const std::string line(list.item(list.selectedIndex()));
    menu::unlessGivenUp([&] {
        std::optional<std::int32_t> recordNo;
        {
            const store::MenuFileLock lock(state_.menuFile);
            recordNo = menu::locateListedEntry(state_, line);
        }
        if (!recordNo) {
            showLineGone();
            return;
        }
        state_.editRecNo = *recordNo;
        rememberShown();
        if (state_.listedGeneration != state_.menuFile.generation()) {
            // Another menu's purge renumbered the list: filled again, on the same entry.
            menu::refillEntryLines(list, state_, menu::MenuToList::Listed);
            list.setSelectedIndex(menu::lineOfRecord(list, *recordNo));
        }
        ui::Form& confOpt = form();
        resumeAt_ = 0;
        showRecordInFields();
        editMode();
        confOpt.show();
    });
}

// --- The fields.

void Maintenance::fieldLostFocus(int index) {
    field(index).setBackColor(ui::LightGrey);
    field(index).setForeColor(ui::Black);
    if (index == kMenuNumberField)
        lookUpMenuDescription();
}

// A menu number typed in: the description of that menu, taken from its first entry, and on
// to the program name.
void Maintenance::lookUpMenuDescription() {
    const double value = text::numericValue(field(kMenuNumberField).text());
    const auto menu = text::roundToInt16(value);
    if (!menu || *menu != value) // 3.5 names no menu
        return;
    if (!store::firstEntryOf(state_.menuFile, *menu))
        return;
    field(kMenuDescriptionField).setText(state_.menuRec.get(Field::WindowDescription));
    field(kProgramNameField).setFocus();
}

void Maintenance::fieldKey(int index, const ui::KeyArgs& key) {
    if ((key.shift & ui::shift::Alt) != 0) {
        if (key.code == ui::key::Home) {
            addMode();
            clearFields();
            field(0).setFocus();
        } else if (key.code == 'H') {
            toolkit_.messageBox(kFieldHelp[static_cast<std::size_t>(index)]);
        }
        return;
    }
    // A typed "!" or '"' carries the code of PgUp or PgDn; it is text for the field.
    if (key.typed)
        return;
    if (key.code == ui::key::Escape)
        leaveMaintenance();
    else if (key.code == ui::key::PageUp)
        page(PageDirection::Back);
    else if (key.code == ui::key::PageDown)
        page(PageDirection::Forward);
}

void Maintenance::page(PageDirection direction) {
    menu::unlessGivenUp([&] {
        PageStep step;
        bool gone = false;
        {
            // Read under the lock, so that what is shown is the file as it is.
            const store::MenuFileLock lock(state_.menuFile);
            const auto at = state_.editRecNo != 0 ? locateShown() : std::optional<std::int32_t>();
            gone = state_.editRecNo != 0 && !at;
            if (at)
                state_.editRecNo = *at;
            if (!gone) {
                step = pageStep(direction, state_.editRecNo, resumeAt_, state_.menuFile.count());
                if (step.show != 0) {
                    state_.menuFile.read(step.show);
                    rememberShown(); // before a box, whose redraws read records, comes up
                }
            }
        }
        if (gone) {
            showEntryGone();
            return;
        }
        // Paging switches to edit mode, but not while the fields show no record and paging
        // brings none: Update and Delete would act on a record out of sight.
        if (step.show != 0 || showsRecord())
            editMode();
        if (!step.message.empty())
            toolkit_.messageBox(step.message);
        if (step.show == 0)
            return;
        state_.editRecNo = step.show;
        resumeAt_ = 0;
        showRecordInFields();
    });
}

void Maintenance::showRecordInFields() {
    for (int i = 0; i < kFieldCount; ++i)
        field(i).setText(shown_.get(kRecordFields[static_cast<std::size_t>(i)]));
}

void Maintenance::rememberShown() {
    shown_ = state_.menuRec;
    shownAt_ = state_.menuFile.generation();
}

std::optional<std::int32_t> Maintenance::locateShown() {
    return store::locateEntry(state_.menuFile, state_.editRecNo, shownAt_,
                              [this](std::int32_t, store::RecordBytes record) {
                                  return std::ranges::equal(record, shown_.bytes());
                              });
}

void Maintenance::showEntryGone() {
    if (state_.menuFile.generation() != shownAt_) {
        // Not found in the new file: deleted. The window pages on from where it stood.
        resumeAt_ = state_.editRecNo;
        state_.editRecNo = 0;
        addMode();
        clearFields();
    } else {
        state_.menuFile.read(state_.editRecNo);
        rememberShown();
        showRecordInFields();
        editMode();
    }
    state_.menuChanged = true;
    toolkit_.messageBox(menu::kEntryChanged);
}

void Maintenance::showLineGone() {
    menu::refillEntryLines(mainList(), state_, menu::MenuToList::Listed);
    toolkit_.messageBox(menu::kEntryChanged);
}

void Maintenance::clearFields() {
    for (int i = 0; i < kFieldCount; ++i)
        field(i).setText("");
}

FieldTexts Maintenance::fieldTexts() {
    FieldTexts texts;
    for (int i = 0; i < kFieldCount; ++i)
        texts[static_cast<std::size_t>(i)] = field(i).text();
    return texts;
}

// --- Modes: which commands are enabled.

void Maintenance::addMode() {
    ui::Form& confOpt = form();
    confOpt.menuItem("DelUpd").setEnabled(false);
    confOpt.menuItem("UpdMnu").setEnabled(false);
    confOpt.menuItem("AddMnu").setEnabled(true);
}

void Maintenance::editMode() {
    ui::Form& confOpt = form();
    confOpt.menuItem("AddMnu").setEnabled(false);
    confOpt.menuItem("DelUpd").setEnabled(true);
    confOpt.menuItem("UpdMnu").setEnabled(true);
}

bool Maintenance::showsRecord() {
    return form().menuItem("UpdMnu").enabled();
}

// --- Leaving.

void Maintenance::leaveMaintenance() {
    form().unload();
    if (state_.menuChanged) {
        ui::Form& menuwin = mainForm();
        ui::ListBox& list = menuwin.control<ui::ListBox>(menu::menuwin::kList);
        menu::refillEntryLines(list, state_, menu::MenuToList::NamedInTheHeader);
        // The help panel, when it shows, stays in the list's place until it is closed.
        if (!menuwin.control<ui::Frame>(menu::menuwin::kHelpFrame).visible())
            list.setVisible(true);
        menuwin.control<ui::Label>(menu::menuwin::kTitle).setVisible(true);
        menuwin.control<ui::Label>(menu::menuwin::kHeading, 0).setVisible(true);
    }
    state_.editRecNo = 0;
    state_.menuChanged = false;
}

// --- The record commands.

void Maintenance::add() {
    const FieldTexts fields = fieldTexts();
    if (const auto refusal = addRefusal(fields)) {
        toolkit_.messageBox(*refusal);
        return;
    }
    menu::unlessGivenUp([&] {
        state_.editRecNo = appendEntry(state_, fields);
        rememberShown(); // paging goes on from the new entry
        state_.menuChanged = true;
        resumeAt_ = 0;
        // The fields empty for the next entry show no record for Update and Delete.
        addMode();
        clearFields();
        field(0).setFocus();
    });
}

void Maintenance::update() {
    if (toolkit_.messageBox("  Update Current Record? ", ui::Toolkit::kOkCancel,
                            "     Update Window     ") != ui::Toolkit::kOk)
        return;
    onShownEntry([this] {
        rewriteEntry(state_, state_.editRecNo, fieldTexts());
        rememberShown();
        state_.menuChanged = true;
    });
}

void Maintenance::deleteShownEntry() {
    if (!confirmDelete())
        return;
    onShownEntry([this] {
        store::markDeleted(state_, state_.editRecNo);
        purge();
        clearFields();
    });
}

void Maintenance::onShownEntry(const std::function<void()>& act) {
    menu::unlessGivenUp([&] {
        store::MenuFileLock lock(state_.menuFile);
        const auto at = locateShown();
        if (!at) {
            lock.release(); // not held while the box waits for the person
            showEntryGone();
            return;
        }
        state_.editRecNo = *at;
        act();
    });
}

void Maintenance::deleteSelectedLine() {
    ui::ListBox& list = mainList();
    if (list.selectedIndex() < 0)
        return;
    if (!confirmDelete())
        return;
    const std::string line(list.item(list.selectedIndex()));
    menu::unlessGivenUp([&] {
        store::MenuFileLock lock(state_.menuFile);
        const auto at = menu::locateListedEntry(state_, line);
        if (!at) {
            lock.release();
            showLineGone();
            return;
        }
        store::markDeleted(state_, *at);
        purge();
    });
}

bool Maintenance::confirmDelete() {
    return toolkit_.messageBox("  Delete Current Record? ", ui::Toolkit::kOkCancel,
                               "     Delete Window     ") == ui::Toolkit::kOk;
}

// The purge, and the main list rebuilt from the entries it hands over. The list is emptied
// first, so that the new lines take the old ones' storage; a purge that fails ends the program
// with its run-time error, so the part-filled list is never shown.
void Maintenance::purge() {
    ui::ListBox& list = mainList();
    const int listed = list.itemCount();
    list.clear();
    MainListRefill refill(list);
    const store::PurgeOutcome outcome = store::purgeDeletedRecords(dos_, state_, listed, refill);
    state_.listedGeneration = state_.menuFile.generation();
    followPurge(outcome);
}

// The records moved up: the window's record number follows its entry. When the entry is
// gone the window stands on none (add mode) and pages on from where the entry stood.
void Maintenance::followPurge(const store::PurgeOutcome& outcome) {
    const bool open = toolkit_.isLoaded(kFormName);
    if (state_.editRecNo == 0) {
        resumeAt_ = open && resumeAt_ != 0 ? outcome.renumbered(resumeAt_) : 0;
    } else if (outcome.wasRemoved(state_.editRecNo)) {
        resumeAt_ = open ? outcome.renumbered(state_.editRecNo) : 0;
        state_.editRecNo = 0;
        if (open)
            addMode();
    } else {
        state_.editRecNo = outcome.renumbered(state_.editRecNo);
    }
}

} // namespace maint
