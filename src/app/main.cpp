// quorv: the program menu. Started from a host shell it first makes itself a session of the
// command interpreter stand-in (qcommand, where the installation keeps it): the menu runs in
// a child with a BIOS data area of its own, and the session around it carries out what a
// launch leaves in the keyboard buffer.
#include "app/program.h"
#include "app/usage.h"
#include "dos/host/program_arguments.h"
#include "qcommand/session.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// The menu runs at once in a child of this process, which becomes the session around it
// (handOverToSession); the session signs its messages with `name` too: the user ran quorv,
// not qcommand. Returns in the menu's process only, or with the error of a session not made.
std::optional<int> startSession(const std::string& name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto session = (self.parent_path() / QUORV_SESSION_PROGRAM).lexically_normal();
    const auto failed = error ? std::optional<std::string>(error.message())
                              : dos::qcommand::handOverToSession(session.string(), name);
    if (!failed)
        return std::nullopt;
    std::cerr << name << ": " << *failed << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const auto name = dos::host::programName(argc, argv, "quorv");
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
        return dos::host::refuseArgument(std::cerr, name, arg);
    }
    if (std::getenv("QUORV_BDA") == nullptr) {
        if (const auto failed = startSession(name))
            return *failed;
    }
    return app::runProgram(name);
}
