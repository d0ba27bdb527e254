#include "qcommand/interpreter.h"

#include "dos/host/child_process.h"
#include "qcommand/batch_expansion.h"
#include "qcommand/command_output.h"
#include "qcommand/dos_messages.h"
#include "qcommand/dos_text_lines.h"
#include "qcommand/host_text.h"
#include "qcommand/line_files.h"
#include "qcommand/program_finder.h"
#include "qcommand/return_pause.h"
#include "qcommand/terminate_prompt.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <csignal>
#include <utility>
#include <variant>

namespace dos::qcommand {
namespace {

// Each CALL keeps the batch file that called it; DOS runs out of memory for them at some
// depth, and so does this, at one that no batch file reaches but by calling itself for ever.
constexpr std::size_t kMostBatchFilesUnderWay = 250;

} // namespace

Interpreter::Interpreter(Setup setup, host::WorkingDirectories start, std::ostream& console,
                         std::function<bool()> stopRequested, int keyboard)
    : setup_(std::move(setup)), directories_(std::move(start)), console_(console),
      stopRequested_(std::move(stopRequested)), keyboard_(keyboard) {
    directories_.changeDirectory(inCapitals(directories_.current()));
}

void Interpreter::runTyped(std::string_view line) {
    if (echo_)
        showWithPrompt(line);
    run(line);
}

void Interpreter::run(std::string_view line) {
    carryOutLine(parseCommandLine(line));
    runBatchFiles();
}

// A batch file named without CALL takes the place of the one under way for good, so a chain
// of batch files handing over to each other never grows; one named with CALL comes back.
void Interpreter::runBatchFiles() {
    while (!batchFiles_.empty()) {
        if (stopRequested_()) {
            endAllBatchFiles(); // the session is ending: no further line is carried out
            return;
        }
        const auto line = batchFiles_.back().nextLine();
        if (!line) {
            endBatchFile();
            continue;
        }
        const auto expanded = expandBatchLine(*line, batchFiles_.back(), setup_.environment);
        if (!expanded) {
            refuse(kSyntaxError);
            continue;
        }
        const auto commandLine = parseCommandLine(*expanded);
        if (echo_ && !commandLine.echoSuppressed && !commandLine.pipeline.empty())
            showWithPrompt(*expanded);
        carryOutLine(commandLine);
        // Ctrl+C ended a program, not the batch file: DOS asks which is meant. (A program that
        // took Ctrl+C itself and went on is no reason to ask.)
        if (interrupted_ && !batchFiles_.empty() && askTerminateBatchJob(console_, keyboard_))
            terminateBatchJob();
    }
}

void Interpreter::endBatchFile() {
    echo_ = batchFiles_.back().echoBefore();
    batchFiles_.pop_back();
}

// The echo goes back to what it was before the outermost of them started.
void Interpreter::endAllBatchFiles() {
    echo_ = batchFiles_.front().echoBefore();
    batchFiles_.clear();
}

// The session ends with them.
void Interpreter::terminateBatchJob() {
    endAllBatchFiles();
    batchJobTerminated_ = true;
}

void Interpreter::carryOutLine(const CommandLine& line) {
    interrupted_ = false;
    std::optional<LineFile> written; // what the command before wrote, for the next to read
    for (std::size_t i = 0; i < line.pipeline.size(); ++i) {
        const Command& command = line.pipeline[i];
        auto opened =
            openCommandFiles(command.redirections, std::move(written), i + 1 < line.pipeline.size(),
                             directories_, setup_.drives, setup_.temporaryDirectory);
        if (const auto* message = std::get_if<std::string_view>(&opened)) {
            refuse(*message);
            return;
        }
        auto& files = std::get<CommandFiles>(opened);
        CommandOutput output(console_, files.output());
        carryOut(command, Streams{files.input(), output});
        if (interrupted_)
            return; // the rest of the pipe is not run
        written = std::move(files.toPipe);
    }
}

void Interpreter::carryOut(const Command& command, const Streams& streams, bool called) {
    using Kind = Command::Kind;
    if (command.kind == Kind::Nothing)
        return;
    try {
        exitCode_ = 0;
        switch (command.kind) {
        case Kind::Nothing:
            break;
        case Kind::ChangeDrive:
            changeDrive(command.name.front());
            break;
        case Kind::BuiltIn:
            (this->*command.builtIn->handler)(readOperand(*command.builtIn, command.tail), streams);
            break;
        case Kind::Program:
            runProgram(command, streams, called);
            break;
        }
    } catch (const text::RunTimeError& e) {
        refuse(text::standardMessage(e.code()));
    }
}

void Interpreter::runProgram(const Command& command, const Streams& streams, bool called) {
    const bool isMenu = text::upperCase(command.name) == kMenuProgramName;
    const auto found =
        isMenu ? std::optional<FoundProgram>(FoundProgram{setup_.menuProgram, false})
               : findProgram(command.name, directories_, setup_.drives, setup_.searchPath);
    if (!found) {
        refuse(kBadCommand);
        return;
    }
    if (found->isBatchFile) {
        startBatchFile(found->hostPath, command, called);
        return;
    }
    if (linuxPathMissed_) {
        refuse(kInvalidDirectory);
        return;
    }
    std::string directory;
    try {
        directory = host::hostPathOf(directories_.current(), setup_.drives);
    } catch (const text::RunTimeError&) {
        refuse(kInvalidDirectory);
        return;
    }
    host::ChildProgram child{.path = found->hostPath,
                             .arguments = {found->hostPath},
                             .directory = directory,
                             .environment = setup_.environment,
                             .standardOutput = streams.output.descriptor(),
                             .standardInput = streams.input};
    for (const auto& parameter : splitParameters(command.tail)) {
        auto argument = toHostText(parameter);
        if (!argument) {
            refuse(kSyntaxError); // a NUL, which no argument can hold
            return;
        }
        child.arguments.push_back(std::move(*argument));
    }
    if (isMenu && returnPrompt_) {
        pauseForKey(console_, keyboard_, *std::exchange(returnPrompt_, std::nullopt));
        if (terminationArrived())
            return; // the session ends instead
    }
    console_.flush();
    const auto outcome = host::runChild(child);
    if (outcome.failure) {
        refuse(*outcome.failure == host::ChildOutcome::Failure::DirectoryUnusable
                   ? kInvalidDirectory
                   : kBadCommand);
        return;
    }
    exitCode_ = errorLevel_ = outcome.exitCode;
    if (outcome.endedBy == SIGINT)
        interrupted_ = true;
    // The menu's own end is no failure of a line (its error report waits for a key itself),
    // and a program that Ctrl+C ended was ended on purpose.
    if (!isMenu && exitCode_ != 0 && outcome.endedBy != SIGINT)
        oweReturnPrompt(
            programFailedPrompt(text::toUtf8(command.name), outcome.exitCode, outcome.endedBy),
            true);
}

void Interpreter::startBatchFile(const std::string& hostPath, const Command& command, bool called) {
    const bool replacing = !called && !batchFiles_.empty();
    const auto contents = contentsOfFile(hostPath);
    if (!contents) {
        refuse(kBatchFileMissing);
        if (replacing)
            endBatchFile();
        return;
    }
    BatchFile batchFile(dosTextLines(*contents), batchParameters(command.name, command.tail),
                        replacing ? batchFiles_.back().echoBefore() : echo_);
    if (replacing) {
        batchFiles_.back() = std::move(batchFile);
    } else if (batchFiles_.size() < kMostBatchFilesUnderWay) {
        batchFiles_.push_back(std::move(batchFile));
    } else {
        refuse(kInsufficientMemory);
    }
}

void Interpreter::waitForRunningMenu(pid_t menu) {
    const auto outcome = host::waitForChild(menu);
    exitCode_ = errorLevel_ = outcome.exitCode;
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
