#include "dos/host/program_arguments.h"

#include "text/utf8.h"

#include <filesystem>

namespace dos::host {

std::string programName(int argc, char** argv, std::string_view fallback) {
    const auto name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
    return name.empty() ? std::string(fallback) : text::shownOnTerminal(name);
}

void reportStartFailure(std::ostream& out, std::string_view name, std::string_view message) {
    out << name << ": " << text::shownOnTerminal(message) << '\n';
}

int refuseArgument(std::ostream& out, std::string_view name, std::string_view argument) {
    out << name << ": " << (argument.starts_with('-') ? "unknown option" : "unexpected argument")
        << " '" << text::shownOnTerminal(argument) << "'\nTry '" << name
        << " --help' for more information.\n";
    return 2;
}

} // namespace dos::host
