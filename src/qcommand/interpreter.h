#pragma once

#include "dos/host/dos_path.h"
#include "qcommand/batch_file.h"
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
#include <unistd.h>
#include <vector>

namespace dos::qcommand {

// The command that starts the menu program; the session's first command too.
inline constexpr std::string_view kMenuProgramName = "QUORV";

// The command interpreter's state between command lines (the current drive, each drive's
// current directory, echo, the batch files under way, the last program's exit status) and
// the built-in commands, the batch files and the programs it carries out with DOS's meaning.
// What DOS would print for a line it cannot carry out, it prints, and it goes on. When a line
// has failed (a program with an exit status other than 0, or a line that DOS refused with a
// message), the menu's next start first waits for a key, so that what the failure printed
// can be read.
class Interpreter {
  public:
    // Starts on `start`, the drive and directory the session began in. Whatever it shows goes
    // to `console`. `stopRequested` is asked before each line of a batch file whether the
    // session is to carry out no further line: a termination signal waiting, unless a test
    // sets a budget of lines of its own. Keys (PAUSE, the questions) are read from `keyboard`.
    Interpreter(Setup setup, host::WorkingDirectories start, std::ostream& console,
                std::function<bool()> stopRequested = terminationArrived,
                int keyboard = STDIN_FILENO);

    // A line typed at the prompt: shown after the prompt while echo is on, then carried out.
    void runTyped(std::string_view line);
    // A line carried out without being shown, as with /C; a batch file it names is carried
    // out to its end.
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

    // The batch files under way, the innermost last, until none is left.
    void runBatchFiles();
    void endBatchFile();
    // Every batch file under way ends, the ones that called the others too.
    void endAllBatchFiles();
    void terminateBatchJob();
    // A line, the commands of its pipe one after the other as DOS runs them, each reading
    // what the one before it wrote.
    void carryOutLine(const CommandLine& line);
    // One command, reading and writing `streams`. A batch file it names takes the place of
    // the batch file under way, or is called when `called`: the one under way goes on after
    // it.
    void carryOut(const Command& command, const Streams& streams, bool called = false);
    void runProgram(const Command& command, const Streams& streams, bool called);
    void startBatchFile(const std::string& hostPath, const Command& command, bool called);
    void changeDrive(char drive);
    // DOS keeps its directories in capitals, whatever case they were typed or stored in.
    static host::DosPath inCapitals(host::DosPath path);
    void changeToLinuxDirectory(std::string_view path);

    // The handlers of the rows of builtIns(), each in the file of its kind of command.
    void callCommand(const Operand& operand, const Streams& streams);
    void changeDirectoryCommand(const Operand& operand, const Streams& streams);
    void copyCommand(const Operand& operand, const Streams& streams);
    void echoCommand(const Operand& operand, const Streams& streams);
    void goToCommand(const Operand& operand, const Streams& streams);
    void ifCommand(const Operand& operand, const Streams& streams);
    void pauseCommand(const Operand& operand, const Streams& streams);
    void remarkCommand(const Operand& operand, const Streams& streams);
    void shiftCommand(const Operand& operand, const Streams& streams);

    void showWithPrompt(std::string_view line);
    void refuse(std::string_view message);
    // The line to show, and the key to wait for, before the menu starts again: the last
    // program that failed says most; a line DOS refused leaves its message above the prompt.
    void oweReturnPrompt(std::string line, bool replacing);

    Setup setup_;
    host::WorkingDirectories directories_;
    std::ostream& console_;
    std::function<bool()> stopRequested_;
    int keyboard_;
    // Whether a line is shown before it is carried out. A batch file starts from the echo
    // that was on when it was called and gives it back when it ends.
    bool echo_ = true;
    std::vector<BatchFile> batchFiles_; // those under way, the one carried out last
    int errorLevel_ = 0;                // the exit status of the last program
    // A CD to a Linux path reached no directory: until the next change of drive or directory
    // no program is started, rather than in a directory it was not meant for.
    bool linuxPathMissed_ = false;
    int exitCode_ = 0;
    bool interrupted_ = false; // Ctrl+C ended a program of the line, or answered PAUSE
    bool batchJobTerminated_ = false;
    std::optional<std::string> returnPrompt_; // owed since the menu last started
};

} // namespace dos::qcommand
