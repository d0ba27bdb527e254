// qcommand: the command interpreter of the menu on a host without DOS (see kUsage).

#include "dos/host/dos_path.h"
#include "dos/host/host_config.h"
#include "dos/host/program_arguments.h"
#include "qcommand/dos_messages.h"
#include "qcommand/host_text.h"
#include "qcommand/interpreter.h"
#include "qcommand/session.h"
#include "qcommand/setup.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kUsage = R"(Usage: qcommand [/C LINE | --help | --version]

The command interpreter of the Quorvanta menu's sessions on a host without DOS.

  qcommand           one session: starts quorv, then carries out each command line that
                     quorv leaves typed in the keyboard buffer, as DOS's command
                     interpreter would, until none is left
  qcommand /C LINE   carries out one command line, as COMSPEC does for the menu

Environment:
  QUORV_DRIVES       DOS drives as host directories, e.g. C=/home/ann/dos;D=/mnt/data
                     (unset: drive C is /)
  PATH               where programs are found after the current directory
  TMPDIR             where a session keeps its BIOS data area (unset: /tmp)
  QCOMMAND_MENU      the program a session starts in place of quorv
)";

constexpr std::string_view kVersion = "qcommand (Quorvanta) " QUORV_VERSION "\n";

std::vector<std::string> processEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    return environment;
}

int carryOutOneLine(dos::qcommand::Setup setup, dos::host::WorkingDirectories start,
                    const std::vector<std::string_view>& words) {
    std::string line;
    for (const auto word : words)
        line.append(line.empty() ? "" : " ").append(word);
    // A character code page 850 lacks is no DOS text: the line is refused as DOS refuses a line
    // it cannot read.
    const auto dosLine = dos::qcommand::fromHostText(line);
    if (!dosLine) {
        std::cout << dos::qcommand::kSyntaxError << '\n';
        return 1;
    }
    dos::qcommand::Interpreter interpreter(std::move(setup), std::move(start), std::cout);
    interpreter.run(*dosLine);
    return interpreter.exitCode();
}

} // namespace

int main(int argc, char** argv) {
    // Messages are signed with the name the user ran: quorv starts its session by its own.
    const auto name = dos::host::programName(argc, argv, "qcommand");
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool oneLine = !arguments.empty() && text::upperCase(arguments.front()) == "/C";
    if (!arguments.empty() && !oneLine) {
        const auto arg = arguments.front();
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << kVersion;
            return 0;
        }
        return dos::host::refuseArgument(std::cerr, name, arg);
    }
    try {
        auto setup = dos::qcommand::setupFrom(
            processEnvironment(), std::filesystem::read_symlink("/proc/self/exe").string(),
            dos::host::hostConfigFromEnvironment().drives);
        auto start = dos::qcommand::startingDirectories(setup.drives);
        if (oneLine)
            return carryOutOneLine(std::move(setup), std::move(start),
                                   {arguments.begin() + 1, arguments.end()});
        return dos::qcommand::runSession(std::move(setup), std::move(start), std::cout);
    } catch (const std::exception& e) {
        dos::host::reportStartFailure(std::cerr, name, e.what());
        return 1;
    }
}
