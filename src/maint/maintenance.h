#pragma once

#include "dos/dos.h"
#include "maint/entry_fields.h"
#include "maint/paging.h"
#include "store/program_state.h"
#include "store/purge.h"
#include "ui/toolkit.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ui {
class ListBox;
class TextBox;
} // namespace ui

namespace maint {

// The maintenance window ConfOpt: one menu entry in seven fields, paging through every
// entry of the file, field help, the lookup of a menu's description, and the commands Add,
// Update, Delete and Exit; and, on the main window, what opens it ("&Maintenance", the list
// keys a and e) and the list key d, which deletes without it. The window is not modal: the
// main window stays usable underneath, and a deletion there renumbers the records under it.
//
// Update and Delete are enabled (edit mode) only while the fields show the record they act
// on, EditRecNo: a command never acts on a record the window is not showing. Another menu on
// the file may have moved or changed that entry meanwhile: Update, Delete and paging first
// find, under the lock, where the entry shown stands now (it moved up when another menu's
// purge removed records before it) and act there; when it was changed or deleted, they write
// nothing, say so, and show the record as it is now. The main list's e and d do the same for
// the line they act on, and fill the list again when another menu's purge renumbered it.
class Maintenance {
  public:
    Maintenance(ui::Toolkit& toolkit, dos::Dos& dos, store::ProgramState& state);

    // Binds the handlers of ConfOpt and the openings on Menuwin.
    void install();

    void openForAdding();
    // The entry of the main list's selected line; nothing when no line is selected.
    void openForEditing();
    // Unloads the window and, when an entry was added or updated, rebuilds the main list.
    void leaveMaintenance();

  private:
    ui::Form& form(); // ConfOpt, loaded on the first reference
    ui::Form& mainForm();
    ui::ListBox& mainList();
    ui::TextBox& field(int index);
    void bind(ui::Form& confOpt);
    void bindOpenings(ui::Form& menuwin);
    void load();
    void mainListKey(const ui::KeyArgs& key);
    void fieldKey(int index, const ui::KeyArgs& key);
    void fieldLostFocus(int index);
    void lookUpMenuDescription();
    void page(PageDirection direction);
    void showRecordInFields();
    // The record in the buffer is what the fields now stand for (EditRecNo's).
    void rememberShown();
    // Under the lock: where the entry the window stands for is now; none when it is gone.
    std::optional<std::int32_t> locateShown();
    // Under the lock, `act` on the entry the window stands for, at its number now; nothing
    // but the box of showEntryGone when it is gone.
    void onShownEntry(const std::function<void()>& act);
    // The entry shown was changed or deleted by another program: the window shows the file as
    // it is now, and leaving it fills the main list again.
    void showEntryGone();
    // The main list's line was: the list filled again as the file is now, and the box.
    void showLineGone();
    void clearFields();
    FieldTexts fieldTexts();
    void addMode();
    void editMode();
    bool showsRecord();
    void add();
    void update();
    void deleteShownEntry();
    void deleteSelectedLine();
    bool confirmDelete();
    void purge();
    void followPurge(const store::PurgeOutcome& outcome);

    ui::Toolkit& toolkit_;
    dos::Dos& dos_;
    store::ProgramState& state_;
    // Standing on no record after its entry was deleted: the record that now stands where
    // it stood, from which paging goes on; 0 for none.
    std::int32_t resumeAt_ = 0;
    // The record EditRecNo held when the window last read or wrote it, and the menu file's
    // generation then.
    store::MenuRecord shown_;
    std::uint64_t shownAt_ = 0;
};

} // namespace maint
