// qcommand: the command interpreter of the menu on a host without DOS.
//   qcommand               one session: starts QUORV, then carries out each command line it
//                          leaves typed in the keyboard buffer
//   qcommand /C <line>     carries out one command line, as COMSPEC does for the menu

#include "dos/host/dos_path.h"
#include "dos/host/host_config.h"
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

std::vector<std::string> processEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    return environment;
}

dos::host::WorkingDirectories startingDirectories(const dos::host::DriveMap& drives) {
    try {
        return dos::host::WorkingDirectories(dos::host::currentDosDirectory(drives));
    } catch (const text::RunTimeError& e) {
        throw std::runtime_error(std::string(text::standardMessage(e.code())) +
                                 ": the current directory is on no drive of QUORV_DRIVES");
    }
}

int carryOutOneLine(dos::qcommand::Setup setup, dos::host::WorkingDirectories start,
                    const std::vector<std::string_view>& words) {
    std::string line;
    for (const auto word : words)
        line.append(line.empty() ? "" : " ").append(word);
    const auto dosLine = text::fromUtf8(line);
    if (!dosLine)
        throw std::runtime_error("the command line holds characters code page 850 lacks");
    dos::qcommand::Interpreter interpreter(std::move(setup), std::move(start), std::cout);
    interpreter.run(*dosLine);
    return interpreter.exitCode();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool oneLine = !arguments.empty() && text::upperCase(arguments.front()) == "/C";
    if (!arguments.empty() && !oneLine) {
        std::cerr << "usage: qcommand [/C command line]\n";
        return 2;
    }
    try {
        auto setup = dos::qcommand::setupFrom(
            processEnvironment(), std::filesystem::read_symlink("/proc/self/exe").string(),
            dos::host::hostConfigFromEnvironment().drives);
        auto start = startingDirectories(setup.drives);
        if (oneLine)
            return carryOutOneLine(std::move(setup), std::move(start),
                                   {arguments.begin() + 1, arguments.end()});
        return dos::qcommand::runSession(std::move(setup), std::move(start), std::cout);
    } catch (const std::exception& e) {
        std::cerr << "qcommand: " << e.what() << '\n';
        return 1;
    }
}
