#pragma once

#include "dos/dos.h"
#include "menu/entry_lines.h"
#include "menu/list_find.h"
#include "menu/lock_wait_box.h"
#include "store/program_state.h"
#include "ui/toolkit.h"

#include <cstdint>
#include <functional>

namespace menu {

// Whether the main window's own key handler stands in for the list's: an empty menu hides the
// list, so the window takes the keys, and they are then the list's keys (the help panel, when
// it shows, has keys of its own). Every screen that binds a list key binds it here too
// (onListKeys).
bool formTakesListKeys(ui::Form& menuwin);
// Binds `handler` to the list's keys and to the window's while it takes them.
void onListKeys(ui::Toolkit& toolkit, ui::Form& menuwin,
                const std::function<void(ui::KeyArgs&)>& handler);

// The main window Menuwin: the list of the current menu's entries, its title and the date,
// the key help panel in the list's place (Alt+H or F1), changing menus, the DOS shell, Exit,
// the launch of the selected entry, and the last program's output shown again (Ctrl+O). Its
// handlers are bound to every instance of the form.
class MainMenu {
  public:
    MainMenu(ui::Toolkit& toolkit, dos::Dos& dos, store::ProgramState& state);

    // Binds the handlers of Menuwin, the find's among them.
    void install();

    // Fills the list afresh with a line for every entry of `menu` (see refillEntryLines), and
    // shows or hides the list and the title.
    void fillMenuList(MenuToList menu);
    // Makes menu n current if it has entries.
    void selectWindow(std::int16_t n);
    void showHelpPanel();
    void closeHelpPanel();
    // Writes the launch batch file for the selected entry, types its name into the keyboard
    // buffer and ends the program. Does nothing when no line is selected. The entry is the one
    // the line shows, wherever another menu's purge has moved it; when another program has
    // changed or deleted it, nothing is launched: a box says so and the list is filled again.
    void launchSelectedEntry();

  private:
    ui::Form& form();
    void bind(ui::Form& form);
    void load();
    void paint();
    void closeWindow();
    void listKey(ui::KeyArgs& key);
    void formKey(ui::KeyArgs& key);
    bool showsOutsideFor(ui::KeyArgs& key);
    void changeMenuPrompt();
    void dosShell();
    void exitCommand();
    void showTitle(const std::string& windowDescription);
    void setTitleVisible(bool visible);
    void setPanelLockedCommands(bool enabled);

    ui::Toolkit& toolkit_;
    dos::Dos& dos_;
    store::ProgramState& state_;
    ListFind find_;
    LockWaitBox lockWait_{toolkit_};
};

} // namespace menu
