#include "editor_screen.h"

#include "bootedit/edit_layout.h"
#include "menu/menuwin_layout.h"
#include "ui/form_window.h"

namespace bootedit::testing {

EditorScreen::EditorScreen() {
    dos.setCurrentDirectory("C:\\MENU");
    dos.writeFile("MNUCNF.DAT", "");
    dos.setCarryOutCommandLines(true);
    toolkit.defineForm(menu::menuwinLayout());
    toolkit.defineForm(editLayout());
    mainMenu.install();
    editor.install();
}

void EditorScreen::keys(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        screen.key(name);
}

void EditorScreen::answerBox(std::string_view key) {
    screen.check([this] {
        boxes.push_back(shownBox().value_or(ShownBox{"", "no message box but " + activeForm()}));
    });
    screen.key(key);
}

std::string EditorScreen::activeForm() const {
    const ui::FormWindow* active = toolkit.activeForm();
    return active ? active->name() : "";
}

} // namespace bootedit::testing
