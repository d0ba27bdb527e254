#include "app/program.h"

#include "about/about_box.h"
#include "about/abtmenu_layout.h"
#include "bootedit/edit_layout.h"
#include "bootedit/startup_file_editor.h"
#include "dos/host/error_report.h"
#include "dos/host/host_config.h"
#include "dos/host/host_dos.h"
#include "maint/conf_opt_layout.h"
#include "maint/maintenance.h"
#include "menu/main_menu.h"
#include "menu/menuwin_layout.h"
#include "store/program_state.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/toolkit.h"

#include <iostream>
#include <stdexcept>

namespace app {
namespace {

// The screens on the terminal, from the start-up form until the program ends. Everything
// here is gone (the terminal given back) before the caller reports an error.
int runScreens(dos::Dos& dos) {
    auto terminal = ui::TerminalBackend::openControllingTerminal();
    ui::Toolkit toolkit(*terminal);
    store::ProgramState state(dos);
    toolkit.defineForm(menu::menuwinLayout());
    toolkit.defineForm(maint::confOptLayout());
    toolkit.defineForm(bootedit::editLayout());
    toolkit.defineForm(about::abtmenuLayout());
    menu::MainMenu mainMenu(toolkit, dos, state);
    mainMenu.install();
    maint::Maintenance maintenance(toolkit, dos, state);
    maintenance.install();
    bootedit::StartupFileEditor editor(toolkit, dos, state);
    editor.install();
    about::AboutBox aboutBox(toolkit);
    aboutBox.install();
    return toolkit.run("Menuwin");
}

} // namespace

int runProgram(std::string_view name) {
    try {
        dos::host::HostDos dos(dos::host::hostConfigFromEnvironment());
        return runScreens(dos);
    } catch (const text::RunTimeError& error) {
        return dos::host::reportRunTimeError(error);
    } catch (const std::exception& error) {
        // Not a run-time error of the program: the environment or the terminal is unusable.
        std::cerr << name << ": " << error.what() << '\n';
        return 1;
    }
}

} // namespace app
