// The command interpreter on any command lines and batch files, on a drive of its own: the
// input is split at NUL bytes into the lines typed at the prompt and three batch files
// (C:\A.BAT, C:\B.BAT, C:\SUB\C.BAT). Every line parses into a command of sound shape, no
// error escapes the interpreter, a batch file that hands over to itself, calls itself or jumps
// back for ever ends at the budget of lines, and nothing is ever created outside the drives
// (a pipe's files included, which are made beside them).
//
// An input that names the menu program (QUORV) is left out: starting it is a process for every
// run, and a fork inside the fuzzer's threads waits on a SIGCHLD that another thread may take.

#include "dos/testing/temporary_directory.h"
#include "fuzz/fuzz_check.h"
#include "qcommand/command_line.h"
#include "qcommand/dos_text_lines.h"
#include "qcommand/interpreter.h"
#include "text/cp850.h"

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using dos::qcommand::Command;
using fuzz::require;

constexpr int kLineBudget = 200;
constexpr const char* kBatchFiles[] = {"A.BAT", "B.BAT", "SUB/C.BAT"};

std::vector<std::string_view> partsOf(std::string_view input) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto end = input.find('\0');
        parts.push_back(input.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        input.remove_prefix(end + 1);
    }
}

bool isBlankOrSwitch(char c) {
    return c == ' ' || c == '\t' || c == '/';
}

void checkTarget(const std::optional<std::string>& target) {
    if (target)
        for (const char c : *target)
            require(c != ' ' && c != '\t' && c != '<' && c != '>',
                    "a redirection's target ends at a blank or the next redirection");
}

void checkShape(const Command& command) {
    checkTarget(command.redirections.input);
    if (command.redirections.output)
        checkTarget(command.redirections.output->target);
    switch (command.kind) {
    case Command::Kind::ChangeDrive:
        require(command.name.size() == 1 && command.name[0] >= 'A' && command.name[0] <= 'Z',
                "a change of drive names one capital letter");
        break;
    case Command::Kind::Program:
        for (const char c : command.name)
            require(!isBlankOrSwitch(c), "a program's name ends at a blank or a switch");
        for (const auto& parameter : dos::qcommand::splitParameters(command.tail))
            require(parameter.find('"') == std::string::npos, "a parameter's quotes are taken off");
        break;
    case Command::Kind::BuiltIn:
        require(command.builtIn != nullptr, "a built-in has its row");
        break;
    default:
        break;
    }
}

void checkShape(const dos::qcommand::CommandLine& line) {
    for (const auto& command : line.pipeline)
        checkShape(command);
}

// Everything the interpreter can reach lies under `drives`; nothing may appear beside it.
std::set<std::string> entriesOf(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The keys the interpreter waits for (the pause after a failed line, Terminate batch job)
    // come from nowhere: the end of input at once, never the terminal the fuzzer runs on.
    static const bool keysFromNowhere = [] {
        const int nowhere = ::open("/dev/null", O_RDONLY);
        ::dup2(nowhere, STDIN_FILENO);
        ::close(nowhere);
        return true;
    }();
    (void)keysFromNowhere;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (text::upperCase(input).find(dos::qcommand::kMenuProgramName) != std::string::npos)
        return -1; // not worth keeping
    const auto parts = partsOf(input);
    const dos::testing::TemporaryDirectory ground;
    const auto drives = ground.path() / "drives";
    std::filesystem::create_directories(drives / "C" / "SUB");
    std::filesystem::create_directories(drives / "D");
    dos::testing::writeHostFile(drives / "C" / "DATA.TXT", "data\r\n");
    for (std::size_t i = 1; i < parts.size() && i <= std::size(kBatchFiles); ++i)
        dos::testing::writeHostFile(drives / "C" / kBatchFiles[i - 1], parts[i]);

    dos::qcommand::Setup setup;
    setup.drives.map('C', (drives / "C").string());
    setup.drives.map('D', (drives / "D").string());
    setup.menuProgram = (ground.path() / "no-menu").string(); // cannot be started
    setup.temporaryDirectory = ground.path().string();
    int linesRun = 0;
    std::ostringstream console;
    dos::qcommand::Interpreter interpreter(
        setup, dos::host::WorkingDirectories(dos::host::DosPath{'C', {}}), console,
        [&linesRun] { return ++linesRun > kLineBudget; });

    for (const auto& line : dos::qcommand::dosTextLines(parts[0])) {
        checkShape(dos::qcommand::parseCommandLine(line));
        interpreter.runTyped(line);
    }
    for (std::size_t i = 1; i < parts.size(); ++i)
        for (const auto& line : dos::qcommand::dosTextLines(parts[i]))
            checkShape(dos::qcommand::parseCommandLine(line));

    require(entriesOf(ground.path()) == std::set<std::string>{"drives"} &&
                entriesOf(drives) == std::set<std::string>{"C", "D"},
            "nothing is created outside the drives");
    return 0;
}
