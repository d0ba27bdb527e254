#include "menu/main_menu.h"

#include "dos/whole_file.h"
#include "menu/entry_lines.h"
#include "menu/launch_batch.h"
#include "menu/names/menuwin_names.h"
#include "store/menu_entries.h"
#include "text/cp850.h"
#include "text/number.h"
#include "text/trim.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu_item.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace menu {
namespace {

using store::Field;

using namespace menuwin;
constexpr int kEscLabel = 7;

// The help panel's lines, by label element; element 7 keeps its own "ESC".
constexpr std::array<std::pair<int, std::string_view>, 8> kHelpLines = {{
    {0, "    A = Add New Menu Item"},
    {1, "    E = Edit Current Menu Item"},
    {2, "    D = Delete Current Menu Item"},
    {3, "Alt-H = Help on Menu Entry Fields"},
    {4, "  Esc = Escapes back one level"},
    {5, " PgDn = Down through Menu Items"},
    {6, " PgUp = Up through Menu Items"},
    {8, "Alt-# = (1-9) Select Window"},
}};

// The commands the help panel switches off while it shows, by name and element.
constexpr std::array<std::pair<std::string_view, int>, 5> kPanelLockedCommands = {{
    {kAutoexecCommand, 0},
    {kConfigCommand, 0},
    {kDosShellCommand, 0},
    {kAboutCommand, 1},
    {kHelpCommand, 0},
}};

} // namespace

bool formTakesListKeys(ui::Form& menuwin) {
    return !menuwin.control<ui::ListBox>(kList).visible() &&
           !menuwin.control<ui::Frame>(kHelpFrame).visible();
}

void onListKeys(ui::Toolkit& toolkit, ui::Form& menuwin,
                const std::function<void(ui::KeyArgs&)>& handler) {
    menuwin.onKeyDown(kList, [handler](int, ui::KeyArgs& key) { handler(key); });
    menuwin.onKeyDown([&toolkit, handler](ui::KeyArgs& key) {
        if (formTakesListKeys(toolkit.form(kForm)))
            handler(key);
    });
}

MainMenu::MainMenu(ui::Toolkit& toolkit, dos::Dos& dos, store::ProgramState& state)
    : toolkit_(toolkit), dos_(dos), state_(state), find_(toolkit) {}

void MainMenu::install() {
    state_.menuFile.setLockWait(&lockWait_);
    toolkit_.addBinder(kForm, [this](ui::Form& form) { bind(form); });
    find_.install(); // after the binder above: the find's Paint comes after the main one
}

ui::Form& MainMenu::form() {
    return toolkit_.form(kForm);
}

void MainMenu::bind(ui::Form& form) {
    form.onLoad([this] { load(); });
    form.onPaint([this] { paint(); });
    form.onUnload([this](int&) { closeWindow(); });
    form.onKeyDown([this](ui::KeyArgs& key) { formKey(key); });
    form.onKeyDown(kList, [this](int, ui::KeyArgs& key) { listKey(key); });
    form.onDblClick(kList, [this](int) { launchSelectedEntry(); });
    form.onClick(kHelpLabel, [this](int index) {
        if (index == kEscLabel)
            closeHelpPanel();
    });
    form.onClick(kChangeMenuCommand, [this](int) { changeMenuPrompt(); });
    form.onClick(kDosShellCommand, [this](int) { dosShell(); });
    form.onClick(kExitCommand, [this](int) { exitCommand(); });
    form.onClick(kHelpCommand, [this](int) { showHelpPanel(); });
}

void MainMenu::load() {
    state_.menuFile.open();
    fillMenuList(MenuToList::NamedInTheHeader);
    form().control<ui::Frame>(kHelpFrame).setVisible(false);
    form().setWindowState(ui::WindowState::Maximized);
}

void MainMenu::paint() {
    ui::Form& window = form();
    state_.menuFile.read(1);
    showTitle(state_.menuRec.get(Field::WindowDescription));
    window.control<ui::Label>(kDate).setCaption(dos_.date());
    ui::ListBox& list = window.control<ui::ListBox>(kList);
    if (list.itemCount() > 0) {
        if (list.visible())
            list.setSelectedIndex(0);
    } else {
        list.setVisible(false);
        setTitleVisible(false);
    }
}

void MainMenu::closeWindow() {
    state_.menuFile.close();
    if (dos_.normalFileExists(kBatchFileName))
        dos_.kill(kBatchFileName);
    toolkit_.quit(0);
}

void MainMenu::fillMenuList(MenuToList menu) {
    ui::ListBox& list = form().control<ui::ListBox>(kList);
    const bool found = refillEntryLines(list, state_, menu);
    if (state_.menuFile.count() <= 1) {
        setTitleVisible(false);
        return;
    }
    list.setVisible(found);
    setTitleVisible(found);
    if (found)
        list.setSelectedIndex(0);
}

void MainMenu::selectWindow(std::int16_t n) {
    const std::int32_t count = state_.menuFile.count();
    state_.menuFile.read(1);
    if (count <= 1) {
        toolkit_.messageBox("   No Menu's to change to   ");
        return;
    }
    state_.currentWindow = state_.menuRec.windowNumberValue();
    if (!store::firstEntryOf(state_.menuFile, n)) {
        toolkit_.messageBox("   No such Menu   ");
        return;
    }
    const std::string title = state_.menuRec.get(Field::WindowDescription);
    const std::string drive = state_.menuRec.get(Field::DriveLetter);
    const std::string path = state_.menuRec.get(Field::PathName);
    try {
        const store::MenuFileLock lock(state_.menuFile);
        state_.menuFile.read(1);
        state_.menuRec.set(Field::WindowNumber, text::trimLeft(text::numberText(n)));
        state_.menuRec.set(Field::WindowDescription, title);
        state_.menuRec.set(Field::DriveLetter, drive);
        state_.menuRec.set(Field::PathName, path);
        state_.menuFile.write(1);
    } catch (const store::LockGivenUp&) {
        return; // the header as it was
    }
    showTitle(title);
    fillMenuList(MenuToList::NamedInTheHeader);
}

void MainMenu::showHelpPanel() {
    ui::Form& window = form();
    dos_.beep();
    window.control<ui::ListBox>(kList).setVisible(false);
    setPanelLockedCommands(false);
    window.control<ui::Frame>(kHelpFrame).setVisible(true);
    window.control<ui::Label>(kHelpLabel, kEscLabel).setBackColor(ui::Black);
    for (const auto& [element, line] : kHelpLines)
        window.control<ui::Label>(kHelpLabel, element).setCaption(line);
}

void MainMenu::closeHelpPanel() {
    ui::Form& window = form();
    window.control<ui::Frame>(kHelpFrame).setVisible(false);
    window.control<ui::ListBox>(kList).setVisible(true);
    setPanelLockedCommands(true);
}

// Ctrl+O shows what the last program left on the terminal, whether the list or the help
// panel shows.
bool MainMenu::showsOutsideFor(ui::KeyArgs& key) {
    if (key.code != 'O' || key.shift != ui::shift::Ctrl || key.typed)
        return false;
    toolkit_.showOutsideUntilKey();
    key.consumed = true;
    return true;
}

void MainMenu::listKey(ui::KeyArgs& key) {
    constexpr int kAltH = 'H';
    if (showsOutsideFor(key))
        return;
    if (key.shift & ui::shift::Alt) {
        if (key.code >= '1' && key.code <= '9')
            selectWindow(static_cast<std::int16_t>(key.code - '0'));
        else if (key.code == kAltH)
            showHelpPanel();
        return;
    }
    if (key.code == ui::key::F1 && key.shift == ui::shift::None && !key.typed)
        showHelpPanel(); // every terminal program's help key
    else if (key.code == ui::key::Enter)
        launchSelectedEntry();
}

// Esc shows the list again, on the empty screen as well (an empty list box, until the next
// paint hides it).
void MainMenu::formKey(ui::KeyArgs& key) {
    if (key.code == ui::key::Escape)
        closeHelpPanel();
    else if (formTakesListKeys(form()))
        listKey(key);
    else
        showsOutsideFor(key);
}

void MainMenu::changeMenuPrompt() {
    const std::string answer = toolkit_.inputBox("Enter menu number for list:");
    // A number beyond the 16-bit range is out of range like any number above 10.
    const auto n = text::roundToInt16(text::numericValue(answer));
    if (n && *n > 0 && *n < 10)
        selectWindow(*n);
    else if (!n || *n > 10)
        toolkit_.messageBox("Enter Menu Number from 1 - 10:");
}

void MainMenu::dosShell() {
    ui::Form& window = form();
    window.hide();
    toolkit_.runOutside([this] { dos_.runShell(); });
    window.show();
}

void MainMenu::exitCommand() {
    state_.menuFile.close();
    toolkit_.quit(0);
}

void MainMenu::launchSelectedEntry() {
    ui::ListBox& list = form().control<ui::ListBox>(kList);
    if (list.selectedIndex() < 0)
        return;
    const std::string line(list.item(list.selectedIndex()));
    unlessGivenUp([&] {
        std::optional<std::int32_t> recordNo;
        {
            const store::MenuFileLock lock(state_.menuFile);
            recordNo = locateListedEntry(state_, line); // the entry left in the record buffer
        }
        if (!recordNo) {
            fillMenuList(MenuToList::Listed);
            toolkit_.messageBox(kEntryChanged);
            return;
        }
        // Written aside and put in place, so that a failure leaves the old batch file whole,
        // and every file closed before the keys are typed: once they are, the command
        // interpreter runs the batch file whatever happens here after them.
        dos::writeWholeFile(dos_, kBatchFileName, kBatchWorkFileName,
                            launchBatchText(state_.menuRec, dos_.currentDirectory()));
        dos_.closeAll();
        stuffKeyboardBuffer(dos_, kBatchFileName);
        toolkit_.quit(0);
    });
}

void MainMenu::showTitle(const std::string& windowDescription) {
    ui::Label& title = form().control<ui::Label>(kTitle);
    title.setCaption("    " + std::string(text::trimRight(text::upperCase(windowDescription))) +
                     "    ");
    title.setBackColor(ui::Red);
}

void MainMenu::setTitleVisible(bool visible) {
    ui::Form& window = form();
    window.control<ui::Label>(kTitle).setVisible(visible);
    window.control<ui::Label>(kHeading, 0).setVisible(visible);
}

void MainMenu::setPanelLockedCommands(bool enabled) {
    for (const auto& [name, index] : kPanelLockedCommands)
        form().menuItem(name, index).setEnabled(enabled);
}

} // namespace menu
