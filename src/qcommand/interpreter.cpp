#include "qcommand/interpreter.h"

#include "dos/host/child_process.h"
#include "dos/host/command_messages.h"
#include "dos/host/copy_command.h"
#include "qcommand/command_output.h"
#include "qcommand/dos_text_lines.h"
#include "qcommand/program_finder.h"
#include "qcommand/return_pause.h"
#include "qcommand/terminate_prompt.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace dos::qcommand {
namespace {

using host::kFileCreationError;
using host::kInvalidDrive;

constexpr std::string_view kInvalidDirectory = "Invalid directory";
constexpr std::string_view kBadCommand = "Bad command or file name";
constexpr std::string_view kBatchFileMissing = "Batch file missing";
constexpr std::string_view kRequiredParameterMissing = "Required parameter missing";
constexpr std::string_view kTooManyParameters = "Too many parameters";

bool isDriveAlone(std::string_view name) {
    return name.size() == 2 && name[1] == ':';
}

bool isHostDirectory(const host::DosPath& path, const host::DriveMap& drives) {
    try {
        const auto hostPath = host::hostPathOf(path, drives);
        struct stat status {};
        return ::stat(hostPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    } catch (const text::RunTimeError&) {
        return false;
    }
}

// A drive is there when it is mapped to a directory that exists.
bool driveExists(char drive, const host::DriveMap& drives) {
    return isHostDirectory(host::DosPath{drive, {}}, drives);
}

// DOS keeps its directories in capitals, whatever case they were typed or stored in.
host::DosPath inCapitals(host::DosPath path) {
    for (auto& component : path.components)
        component = text::upperCase(component);
    return path;
}

std::optional<std::string> contentsOf(const std::string& hostPath) {
    std::ifstream file(hostPath, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace

Interpreter::Interpreter(Setup setup, host::WorkingDirectories start, std::ostream& console,
                         std::function<bool()> stopRequested)
    : setup_(std::move(setup)), directories_(std::move(start)), console_(console),
      stopRequested_(std::move(stopRequested)) {
    directories_.changeDirectory(inCapitals(directories_.current()));
}

void Interpreter::runTyped(std::string_view line) {
    if (echo_)
        showWithPrompt(line);
    run(line);
}

void Interpreter::run(std::string_view line) {
    if (auto batchFile = carryOut(parseCommandLine(line), echo_))
        runBatchFile(std::move(*batchFile));
}

// Without CALL, DOS keeps no stack of batch files: a batch file that names another hands
// control over to it for good, and the rest of its own lines are never read. (Typed at the
// prompt, a batch file simply runs to its end.) So a chain of batch files is a loop here,
// however long it grows. Echo goes with the chain and is back as it was at the prompt when
// the chain ends.
void Interpreter::runBatchFile(std::string hostPath) {
    bool echo = echo_;
    std::optional<std::string> next = std::move(hostPath);
    while (next) {
        // The whole file is read before its first line runs: the menu that its last line
        // starts writes a new BATCHRUN.BAT, which must not be read on from the old offset.
        const auto contents = contentsOf(*next);
        next.reset();
        if (!contents) {
            refuse(kBatchFileMissing);
            return;
        }
        for (const auto& line : dosTextLines(*contents)) {
            if (stopRequested_())
                return; // the session is ending: no further line is carried out
            const auto command = parseCommandLine(line);
            if (echo && !command.echoSuppressed && command.kind != Command::Kind::Nothing)
                showWithPrompt(line);
            next = carryOut(command, echo);
            // Ctrl+C ended the program, not the batch file: DOS asks which is meant. (A program
            // that took Ctrl+C itself and went on is no reason to ask.)
            if (interrupted_ && askTerminateBatchJob(console_, STDIN_FILENO)) {
                batchJobTerminated_ = true;
                return;
            }
            if (next)
                break;
        }
    }
}

std::optional<std::string> Interpreter::carryOut(const Command& command, bool& echo) {
    using Kind = Command::Kind;
    if (command.kind == Kind::Nothing)
        return std::nullopt;
    std::optional<CommandOutput> redirected;
    if (command.output) {
        try {
            redirected.emplace(console_, *command.output, directories_, setup_.drives);
        } catch (const text::RunTimeError&) {
            refuse(kFileCreationError);
            return std::nullopt;
        }
    }
    CommandOutput toConsole(console_);
    CommandOutput& output = redirected ? *redirected : toConsole;
    interrupted_ = false;
    try {
        exitCode_ = 0;
        switch (command.kind) {
        case Kind::Nothing:
            break;
        case Kind::ShowEcho:
            output.line(echo ? "ECHO is on" : "ECHO is off");
            break;
        case Kind::EchoOn:
        case Kind::EchoOff:
            echo = command.kind == Kind::EchoOn;
            break;
        case Kind::EchoText:
            output.line(command.operand);
            break;
        case Kind::ChangeDrive:
            changeDrive(command.operand.front());
            break;
        case Kind::ChangeDirectory:
            changeDirectory(command.operand, output);
            break;
        case Kind::Copy:
            copy(command.parameters, output);
            break;
        case Kind::Program:
            return runProgram(command, output);
        }
    } catch (const text::RunTimeError& e) {
        refuse(text::standardMessage(e.code()));
    }
    return std::nullopt;
}

void Interpreter::changeDrive(char drive) {
    if (driveExists(drive, setup_.drives))
        directories_.changeDrive(drive);
    else
        refuse(kInvalidDrive);
}

void Interpreter::changeDirectory(std::string_view operand, CommandOutput& output) {
    if (operand.empty()) {
        output.line(directories_.current().text());
        return;
    }
    if (isDriveAlone(operand)) {
        if (driveExists(operand.front(), setup_.drives))
            output.line(directories_.of(operand.front()).text());
        else
            refuse(kInvalidDrive);
        return;
    }
    host::DosPath path;
    try {
        path = host::canonicalise(operand, directories_);
    } catch (const text::RunTimeError&) {
        refuse(kInvalidDirectory);
        return;
    }
    if (!driveExists(path.drive, setup_.drives)) {
        refuse(kInvalidDrive);
    } else if (!isHostDirectory(path, setup_.drives)) {
        refuse(kInvalidDirectory);
    } else {
        directories_.changeDirectory(inCapitals(std::move(path)));
    }
}

// COPY with a source and a target, the one form the system uses; its messages go wherever
// the line's output goes.
void Interpreter::copy(const std::vector<std::string>& names, CommandOutput& output) {
    if (names.size() != 2) {
        refuse(names.size() < 2 ? kRequiredParameterMissing : kTooManyParameters);
        return;
    }
    std::ostringstream messages;
    const bool copied = host::carryOutCopy(host::CopyCommand{names[0], names[1]}, directories_,
                                           setup_.drives, messages);
    for (const auto& line : dosTextLines(messages.str()))
        output.line(text::fromUtf8(line).value_or(line));
    exitCode_ = copied ? 0 : 1;
    if (!copied)
        oweReturnPrompt(std::string(kReturnPrompt), false);
}

std::optional<std::string> Interpreter::runProgram(const Command& command,
                                                   const CommandOutput& output) {
    const bool isMenu = text::upperCase(command.operand) == kMenuProgramName;
    const auto found =
        isMenu ? std::optional<FoundProgram>(FoundProgram{setup_.menuProgram, false})
               : findProgram(command.operand, directories_, setup_.drives, setup_.searchPath);
    if (!found) {
        refuse(kBadCommand);
        return std::nullopt;
    }
    if (found->isBatchFile)
        return found->hostPath;

    std::string directory;
    try {
        directory = host::hostPathOf(directories_.current(), setup_.drives);
    } catch (const text::RunTimeError&) {
        refuse(kInvalidDirectory);
        return std::nullopt;
    }
    host::ChildProgram child{
        found->hostPath, {found->hostPath}, directory, setup_.environment, output.descriptor()};
    for (const auto& parameter : command.parameters)
        child.arguments.push_back(text::toUtf8(parameter));
    if (isMenu && returnPrompt_) {
        pauseForKey(console_, STDIN_FILENO, *std::exchange(returnPrompt_, std::nullopt));
        if (terminationArrived())
            return std::nullopt; // the session ends instead
    }
    console_.flush();
    const auto outcome = host::runChild(child);
    if (outcome.failure) {
        refuse(*outcome.failure == host::ChildOutcome::Failure::DirectoryUnusable
                   ? kInvalidDirectory
                   : kBadCommand);
        return std::nullopt;
    }
    exitCode_ = outcome.exitCode;
    interrupted_ = outcome.endedBy == SIGINT;
    // The menu's own end is no failure of a line (its error report waits for a key itself),
    // and a program that Ctrl+C ended was ended on purpose.
    if (!isMenu && exitCode_ != 0 && !interrupted_)
        oweReturnPrompt(
            programFailedPrompt(text::toUtf8(command.operand), outcome.exitCode, outcome.endedBy),
            true);
    return std::nullopt;
}

void Interpreter::waitForRunningMenu(pid_t menu) {
    const auto outcome = host::waitForChild(menu);
    exitCode_ = outcome.exitCode;
    interrupted_ = outcome.endedBy == SIGINT;
}

void Interpreter::showWithPrompt(std::string_view line) {
    // As DOS does, an empty line before the prompt sets each command apart.
    console_ << '\n'
             << text::toUtf8(directories_.current().text() + ">") << text::toUtf8(line) << '\n';
}

void Interpreter::refuse(std::string_view message) {
    console_ << message << '\n';
    exitCode_ = 1;
    oweReturnPrompt(std::string(kReturnPrompt), false);
}

void Interpreter::oweReturnPrompt(std::string line, bool replacing) {
    if (replacing || !returnPrompt_)
        returnPrompt_ = std::move(line);
}

} // namespace dos::qcommand
