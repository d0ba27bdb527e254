#include "dos/host/program_arguments.h"

#include <filesystem>

namespace dos::host {

std::string programName(int argc, char** argv, std::string_view fallback) {
    const auto name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
    return name.empty() ? std::string(fallback) : name;
}

int refuseArgument(std::ostream& out, std::string_view name, std::string_view argument) {
    out << name << ": " << (argument.starts_with('-') ? "unknown option" : "unexpected argument")
        << " '" << argument << "'\nTry '" << name << " --help' for more information.\n";
    return 2;
}

} // namespace dos::host
