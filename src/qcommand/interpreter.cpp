#include "qcommand/interpreter.h"

#include "dos/host/child_process.h"
#include "qcommand/command_output.h"
#include "qcommand/dos_messages.h"
#include "qcommand/dos_text_lines.h"
#include "qcommand/program_finder.h"
#include "qcommand/return_pause.h"
#include "qcommand/terminate_prompt.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <utility>

namespace dos::qcommand {
namespace {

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
    if (auto batchFile = carryOut(parseCommandLine(line)))
        runBatchFile(std::move(*batchFile));
}

// Without CALL, DOS keeps no stack of batch files: a batch file that names another hands
// control over to it for good, and the rest of its own lines are never read. (Typed at the
// prompt, a batch file simply runs to its end.) So a chain of batch files is a loop here,
// however long it grows. Echo goes with the chain and is back as it was at the prompt when
// the chain ends.
void Interpreter::runBatchFile(std::string hostPath) {
    const bool promptEcho = echo_;
    runBatchChain(std::move(hostPath));
    echo_ = promptEcho;
}

void Interpreter::runBatchChain(std::string hostPath) {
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
            if (echo_ && !command.echoSuppressed && command.kind != Command::Kind::Nothing)
                showWithPrompt(line);
            next = carryOut(command);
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

std::optional<std::string> Interpreter::carryOut(const Command& command) {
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
        case Kind::ChangeDrive:
            changeDrive(command.name.front());
            break;
        case Kind::BuiltIn:
            (this->*command.builtIn->handler)(readOperand(*command.builtIn, command.tail), output);
            break;
        case Kind::Program:
            return runProgram(command, output);
        }
    } catch (const text::RunTimeError& e) {
        refuse(text::standardMessage(e.code()));
    }
    return std::nullopt;
}

std::optional<std::string> Interpreter::runProgram(const Command& command,
                                                   const CommandOutput& output) {
    const bool isMenu = text::upperCase(command.name) == kMenuProgramName;
    const auto found =
        isMenu ? std::optional<FoundProgram>(FoundProgram{setup_.menuProgram, false})
               : findProgram(command.name, directories_, setup_.drives, setup_.searchPath);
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
    for (const auto& parameter : splitParameters(command.tail))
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
            programFailedPrompt(text::toUtf8(command.name), outcome.exitCode, outcome.endedBy),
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
