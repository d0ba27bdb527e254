// quorv: the program menu. Started from a host shell it first makes itself a session of the
// command interpreter stand-in (qcommand, where the installation keeps it): the menu runs in
// a child with a BIOS data area of its own, and the session around it carries out what a
// launch leaves in the keyboard buffer.
#include "app/menu_place.h"
#include "app/program.h"
#include "app/usage.h"
#include "dos/host/host_config.h"
#include "dos/host/program_arguments.h"
#include "qcommand/session.h"
#include "ui/terminal/terminal_backend.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace {

// This process becomes the session (qcommand's, where the installation keeps it) and the
// menu runs at once in its child; the session signs its messages with `name` too: the user
// ran quorv, not qcommand. Returns none in the menu's process only.
std::optional<int> runInASession(const std::string& name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        dos::host::reportStartFailure(std::cerr, name, error.message());
        return 1;
    }
    const auto session = (self.parent_path() / QUORV_SESSION_PROGRAM).lexically_normal();
    return dos::qcommand::runSessionAroundThisMenu(session.string(), name, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    const auto name = dos::host::programName(argc, argv, "quorv");
    std::optional<std::string> directory;
    if (argc > 1) {
        const std::string_view arg = argv[1];
        if (arg == "--help" || arg == "-h") {
            std::cout << app::usage();
            return 0;
        }
        if (arg == "--version") {
            std::cout << app::kVersion;
            return 0;
        }
        if (arg.starts_with('-'))
            return dos::host::refuseArgument(std::cerr, name, arg);
        if (argc > 2)
            return dos::host::refuseArgument(std::cerr, name, argv[2]);
        directory = arg;
    }
    // Nothing is made or written before it is known that the menu can be shown. What the
    // check read of the terminal serves the menu, in this process or the session's child.
    ui::ProgramTerminal terminal;
    try {
        terminal = ui::TerminalBackend::checkProgramTerminal();
        app::goToTheMenu(directory);
    } catch (const std::exception& error) {
        dos::host::reportStartFailure(std::cerr, name, error.what());
        return 1;
    }
    if (std::getenv(dos::host::kBiosDataAreaVariable) == nullptr) {
        if (const auto sessionEnded = runInASession(name))
            return *sessionEnded;
    }
    return app::runProgram(name, std::move(terminal));
}
