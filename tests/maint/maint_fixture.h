#pragma once

#include "maint/maintenance.h"
#include "menu/menu_fixture.h"
#include "ui/text_box.h"

#include <string>
#include <string_view>

namespace maint::testing {

using menu::testing::entry;
using menu::testing::header;
using menu::testing::RecordBytes;

// The screen cell where field i of the maintenance window starts.
ui::Point fieldCell(int index);

// The main menu and the maintenance window on the headless screen, over a menu file in
// C:\MENU of a test DOS.
class MaintScreen : public menu::testing::MenuScreen {
  public:
    MaintScreen();

    bool formOpen() const { return toolkit.isLoaded("ConfOpt"); }
    ui::Form& confOpt() { return toolkit.form("ConfOpt"); }
    std::string field(int index) { return confOpt().control<ui::TextBox>("OptText", index).text(); }
    // The seven fields one after the other: at their full widths, a record's first 119 bytes
    // when the window shows that record.
    std::string fields();
    // The record commands enabled, "A", "U" and "D" in that order, "-" for one disabled:
    // "A--" is add mode, "-UD" edit mode.
    std::string commands();
    // Queues the keys that choose a command of the window's File menu, as the menu stands
    // when this is called: run the queued input first.
    void choose(std::string_view item);
    // Queues the keys that select the main list's line whose description starts so and
    // press `key` on it.
    void onLine(std::string_view description, std::string_view key);
    // Queues "&Maintenance" from the main window's menu bar.
    void maintenanceCommand();
    // Record n of the menu file as it is on the disk.
    std::string record(int n);

    Maintenance maintenance{toolkit, dos, state};
};

// Types the fields of a new entry from field 0 on, the menu number last (leaving it would
// look its menu up); an empty text clears the field.
void typeFields(MaintScreen& m, const FieldTexts& texts);
// Opens the window for adding with "&Maintenance", types the fields, runs, and queues Add.
void add(MaintScreen& m, const FieldTexts& texts);

// An entry of menu 2 as the tests add it, and its record.
extern const FieldTexts kHammer;
std::string hammerEntry(std::string_view window = "2");

// A header naming menu 1 and `count` entries of menu 1 described "Entry 02", "Entry 03", ...
// by their record numbers.
std::string numberedEntries(int count);

} // namespace maint::testing
