#include "app/program.h"

#include "app/screens.h"
#include "dos/host/error_report.h"
#include "dos/host/host_config.h"
#include "dos/host/host_dos.h"
#include "dos/host/program_arguments.h"
#include "menu/names/menuwin_names.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/toolkit.h"

#include <iostream>
#include <stdexcept>
#include <utility>

namespace app {
namespace {

// The screens on the terminal, from the start-up form until the program ends. Everything
// here is gone (the terminal given back) before the caller reports an error.
int runScreens(dos::Dos& dos, ui::ProgramTerminal checked) {
    auto terminal = ui::TerminalBackend::openControllingTerminal(std::move(checked));
    ui::Toolkit toolkit(*terminal);
    store::ProgramState state(dos);
    Screens screens(toolkit, dos, state);
    return toolkit.run(menu::menuwin::kForm);
}

} // namespace

int runProgram(std::string_view name, ui::ProgramTerminal terminal) {
    try {
        dos::host::HostDos dos(dos::host::hostConfigFromEnvironment());
        return runScreens(dos, std::move(terminal));
    } catch (const text::RunTimeError& error) {
        return dos::host::reportRunTimeError(error);
    } catch (const std::exception& error) {
        // Not a run-time error of the program: the environment or the terminal is unusable.
        dos::host::reportStartFailure(std::cerr, name, error.what());
        return 1;
    }
}

} // namespace app
