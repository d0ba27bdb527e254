// quorv: the program menu. Started from a host shell it first becomes a session of the
// command interpreter stand-in (qcommand), which runs it again with a BIOS data area of its
// own and carries out what a launch leaves in the keyboard buffer.
#include "app/program.h"
#include "app/usage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view kSessionProgram = "qcommand";

int startSession() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto session = self.parent_path() / kSessionProgram;
    if (!error) {
        char* const argv[] = {const_cast<char*>(session.c_str()), nullptr};
        ::execv(session.c_str(), argv);
    }
    std::cerr << "quorv: cannot start " << session.string() << ": "
              << (error ? error.message() : std::strerror(errno)) << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << app::kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << app::kVersion;
            return 0;
        }
        std::cerr << "quorv: unknown argument '" << arg << "'\n\n" << app::kUsage;
        return 2;
    }
    if (std::getenv("QUORV_BDA") == nullptr)
        return startSession();
    return app::runProgram();
}
