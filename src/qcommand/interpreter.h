#pragma once

#include "dos/host/dos_path.h"
#include "qcommand/built_ins.h"
#include "qcommand/command_line.h"
#include "qcommand/setup.h"
#include "qcommand/termination_signals.h"

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace dos::qcommand {

class CommandOutput;

// The command that starts the menu program; the session's first command too.
inline constexpr std::string_view kMenuProgramName = "QUORV";

// The command interpreter's state between command lines (the current drive, each drive's
// current directory, echo) and the built-in commands, the batch files and the programs it
// carries out with DOS's meaning. What DOS would print for a line it cannot carry out, it
// prints, and it goes on. When a line has failed (a program with an exit status other than 0,
// or a line that DOS refused with a message), the menu's next start first waits for a key,
// so that what the failure printed can be read.
class Interpreter {
  public:
    // Starts on `start`, the drive and directory the session began in. Whatever it shows goes
    // to `console`. `stopRequested` is asked before each line of a batch file whether the
    // session is to carry out no further line: a termination signal waiting, unless a test
    // sets a budget of lines of its own.
    Interpreter(Setup setup, host::WorkingDirectories start, std::ostream& console,
                std::function<bool()> stopRequested = terminationArrived);

    // A line typed at the prompt: shown after the prompt while echo is on, then carried out.
    void runTyped(std::string_view line);
    // A line carried out without being shown, as with /C.
    void run(std::string_view line);
    // The menu of a session that forked it rather than start it (runSessionAroundThisMenu),
    // waited for as `run(kMenuProgramName)` waits for the menu it starts.
    void waitForRunningMenu(pid_t menu);

    // The exit code of the last command: a program's own; for a built-in 0, or 1 when DOS
    // refused it with a message.
    int exitCode() const { return exitCode_; }
    // Whether the user answered yes to "Terminate batch job (Y/N)?", asked when Ctrl+C ended a
    // program of a batch file: the session is to end, as its batch file has.
    bool batchJobTerminated() const { return batchJobTerminated_; }

  private:
    friend std::span<const BuiltIn> builtIns();

    // Carries out one command; a batch file it names comes back to be run by the caller, which
    // decides what becomes of the rest of its own lines.
    std::optional<std::string> carryOut(const Command& command);
    std::optional<std::string> runProgram(const Command& command, const CommandOutput& output);
    void changeDrive(char drive);
    // DOS keeps its directories in capitals, whatever case they were typed or stored in.
    static host::DosPath inCapitals(host::DosPath path);

    // The handlers of the rows of builtIns(), each in the file of its kind of command.
    void changeDirectoryCommand(const Operand& operand, CommandOutput& output);
    void copyCommand(const Operand& operand, CommandOutput& output);
    void echoCommand(const Operand& operand, CommandOutput& output);

    void runBatchFile(std::string hostPath);
    void runBatchChain(std::string hostPath);
    void showWithPrompt(std::string_view line);
    void refuse(std::string_view message);
    // The line to show, and the key to wait for, before the menu starts again: the last
    // program that failed says most; a line DOS refused leaves its message above the prompt.
    void oweReturnPrompt(std::string line, bool replacing);

    Setup setup_;
    host::WorkingDirectories directories_;
    std::ostream& console_;
    std::function<bool()> stopRequested_;
    // Whether a line is shown before it is carried out. A batch file starts from the prompt's
    // and leaves it as it was when it ends.
    bool echo_ = true;
    int exitCode_ = 0;
    bool interrupted_ = false; // the last command was a program that Ctrl+C ended
    bool batchJobTerminated_ = false;
    std::optional<std::string> returnPrompt_; // owed since the menu last started
};

} // namespace dos::qcommand
