// quorv: the program menu. Started from a host shell it first becomes a session of the
// command interpreter stand-in (qcommand, where the installation keeps it), which runs it
// again with a BIOS data area of its own and carries out what a launch leaves in the keyboard
// buffer.
#include "app/program.h"
#include "app/usage.h"
#include "dos/host/program_arguments.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// The session signs its messages with `name` too: the user ran quorv, not qcommand.
int startSession(std::string name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto session = (self.parent_path() / QUORV_SESSION_PROGRAM).lexically_normal();
    if (!error) {
        char* const argv[] = {name.data(), nullptr};
        ::execv(session.c_str(), argv);
    }
    std::cerr << name << ": cannot start " << session.string() << ": "
              << (error ? error.message() : std::strerror(errno)) << '\n';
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
    if (std::getenv("QUORV_BDA") == nullptr)
        return startSession(name);
    return app::runProgram(name);
}
