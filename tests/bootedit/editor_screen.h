#pragma once

#include "bootedit/startup_file_editor.h"
#include "dos/testing/test_dos.h"
#include "menu/main_menu.h"
#include "menu/menu_fixture.h"
#include "store/program_state.h"
#include "ui/headless/headless_backend.h"
#include "ui/toolkit.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace bootedit::testing {

inline constexpr std::string_view kUpdateTitle = "     Update Window     ";

using menu::testing::ShownBox;

// The main window with the editor bound to it on the headless screen, started in C:\MENU
// (an empty menu) of a test DOS with the drives C: and A:, booted from C:. The copy line is
// carried out by the host layer's own copy.
class EditorScreen {
  public:
    EditorScreen();

    // --- The script.
    void chooseAutoexec() { keys({"F10", "Down", "Down", "Down", "Right", "Enter"}); }
    void chooseConfig() { keys({"F10", "Down", "Down", "Down", "Right", "Down", "Enter"}); }
    void chooseUpdate() { keys({"F10", "Down", "u"}); }
    void chooseExit() { keys({"F10", "Down", "x"}); }
    void keys(std::initializer_list<std::string_view> names);
    void type(std::string_view text) { screen.type(text); }
    void check(std::function<void()> check) { screen.check(std::move(check)); }
    // Notes the message box that shows when the script gets here in `boxes`, then presses
    // `key` in it.
    void answerBox(std::string_view key);

    // Runs the program until the script is used up; a run-time error goes on to the caller.
    int start() { return toolkit.run("Menuwin"); }
    bool editorOpen() const { return toolkit.isLoaded("Edit"); }
    std::string editorText() { return toolkit.form("Edit").control("Text1").text(); }
    std::string activeForm() const;
    // The message box on top, if one is.
    std::optional<ShownBox> shownBox() const { return menu::testing::shownBox(toolkit); }

    dos::testing::TestDos dos{"CA"};
    ui::HeadlessBackend screen;
    ui::Toolkit toolkit{screen};
    store::ProgramState state{dos};
    menu::MainMenu mainMenu{toolkit, dos, state};
    StartupFileEditor editor{toolkit, dos, state};
    std::vector<ShownBox> boxes;
};

} // namespace bootedit::testing
