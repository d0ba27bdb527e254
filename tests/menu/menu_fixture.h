#pragma once

#include "dos/testing/test_dos.h"
#include "menu/main_menu.h"
#include "menu/menuwin_layout.h"
#include "store/program_state.h"
#include "ui/headless/headless_backend.h"
#include "ui/list_box.h"
#include "ui/toolkit.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace menu::testing {

// The bytes of one 150-byte record of the menu file, each field padded to its width.
struct RecordBytes {
    std::string description, window, title, program, drive, path, parameters, reserved;
    std::string bytes() const;
};
std::string entry(std::string description, char window, std::string title = "Tools",
                  std::string program = "PROG");
std::string header(char window, std::string title);

// A message box as it shows: its title and its prompt (wrapped lines joined by a space).
struct ShownBox {
    std::string title;
    std::string prompt;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
        return out << "[" << box.title << "] \"" << box.prompt << "\"";
    }
};
// The message box on top, if one is.
std::optional<ShownBox> shownBox(const ui::Toolkit& toolkit);

// The main menu on the headless screen, over a menu file in C:\MENU of a test DOS.
class MenuScreen {
  public:
    MenuScreen();

    void writeMenuFile(std::string_view bytes) { dos.writeFile("C:\\MENU\\MNUCNF.DAT", bytes); }
    std::string menuFile() { return dos.readFile("C:\\MENU\\MNUCNF.DAT"); }
    // Starts the program and runs until the queued input is used up.
    void start() { toolkit.run("Menuwin"); }
    void run() { toolkit.runPending(); }

    ui::Form& form() { return toolkit.form("Menuwin"); }
    ui::ListBox& list() { return form().control<ui::ListBox>("MenuList1"); }
    bool shows(std::string_view text) const;
    std::string row(int y) const { return screen.row(y); }

    dos::testing::TestDos dos;
    ui::HeadlessBackend screen;
    ui::Toolkit toolkit{screen};
    store::ProgramState state{dos};
    MainMenu mainMenu{toolkit, dos, state};
};

} // namespace menu::testing
