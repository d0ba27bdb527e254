// The interpreter on its own: command lines carried out on drives C and D of a temporary
// directory, with what it shows kept in a string and the keys it reads given by a file.
// Programs on the search path: NOTE writes down where it ran (below the temporary directory)
// and each of its arguments in brackets; STATUS ends with the exit status it is given; SAY
// writes its arguments, UPPER its input in capitals. "$ROOT" in a line or a file stands for the
// temporary directory.

#include "dos/testing/temporary_directory.h"
#include "qcommand/crlf_lines.h"
#include "qcommand/interpreter.h"
#include "support/case_name.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dos::qcommand {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

namespace fs = std::filesystem;
using dos::qcommand::testing::crlfLines;
using dos::testing::readHostFile;
using dos::testing::writeHostFile;
using Files = std::map<std::string, std::string>; // below the temporary directory: bytes

constexpr std::pair<const char*, const char*> kPrograms[] = {
    {"note", "#!/bin/sh\n"
             "printf '%s' \"${PWD#\"$ROOT\"}\" >> \"$ROOT/notes\"\n"
             "for a in \"$@\"; do printf ' [%s]' \"$a\" >> \"$ROOT/notes\"; done\n"
             "echo >> \"$ROOT/notes\"\n"},
    {"status", "#!/bin/sh\nexit \"$1\"\n"},
    {"say", "#!/bin/sh\necho \"$*\"\n"},
    {"upper", "#!/bin/sh\ntr a-z A-Z\n"},
};

constexpr const char* kNone = "(none)";

struct Case {
    std::string name;
    Files files = {};                    // laid out before the lines run
    std::vector<std::string> lines = {}; // carried out one after the other, as with /C
    std::string keys = {};               // what the keyboard gives, then its end
    std::string console = {};            // everything shown
    std::string notes = kNone;           // what NOTE wrote down
    Files made = {};                     // files afterwards, kNone for one that is not there
    int exitCode = 0;                    // of the last line
    bool terminated = false;             // the batch job, by a yes to the question
};

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class InterpreterTest : public ::testing::TestWithParam<Case> {
  protected:
    InterpreterTest() {
        for (const char* directory : {"C/DOS/SUB", "C/MENU", "C/Mixed Case", "D/DATA", "bin"})
            fs::create_directories(root() / directory);
        for (const auto& [name, script] : kPrograms) {
            writeHostFile(root() / "bin" / name, script);
            fs::permissions(root() / "bin" / name, fs::perms::owner_all);
        }
        setup_.drives.map('C', (root() / "C").string());
        setup_.drives.map('D', (root() / "D").string());
        setup_.searchPath = {(root() / "bin").string()};
        setup_.menuProgram = (root() / "no-menu").string();
        setup_.temporaryDirectory = (root() / "tmp").string();
        fs::create_directories(setup_.temporaryDirectory);
        setup_.environment = {"ROOT=" + root().string(), "PATH=/usr/bin:/bin", "GAME=chess",
                              "lower=small", "WIDE=\xE6\x97\xA5"};
    }

    const fs::path& root() const { return temporary_.path(); }
    std::string withRoot(std::string text) const {
        return replaced(std::move(text), "$ROOT", root().string());
    }

    std::string fileAt(const std::string& relative) const {
        return fs::exists(root() / relative) ? readHostFile(root() / relative) : kNone;
    }

    qcommand::Setup setup_;

  private:
    dos::testing::TemporaryDirectory temporary_;
};

TEST_P(InterpreterTest, CarriesOutTheLinesAsDosDoes) {
    const Case& c = GetParam();
    for (const auto& [path, bytes] : c.files)
        writeHostFile(root() / path, withRoot(bytes));
    ASSERT_EQ(::mkfifo((root() / "C/MENU/FIFO").c_str(), 0600), 0) << std::strerror(errno);
    writeHostFile(root() / "keys", c.keys);
    const int keyboard = ::open((root() / "keys").c_str(), O_RDONLY | O_CLOEXEC);
    std::ostringstream console;
    int linesRun = 0;
    Interpreter interpreter(
        setup_, host::WorkingDirectories(host::DosPath{'C', {"MENU"}}), console,
        [&linesRun] { return ++linesRun > 1000; }, keyboard);

    for (const auto& line : c.lines)
        interpreter.run(withRoot(line));
    ::close(keyboard);

    EXPECT_EQ(console.str(), withRoot(c.console));
    EXPECT_EQ(fileAt("notes"), c.notes);
    for (const auto& [path, bytes] : c.made)
        EXPECT_EQ(fileAt(path), bytes) << path;
    EXPECT_EQ(interpreter.exitCode(), c.exitCode);
    EXPECT_EQ(interpreter.batchJobTerminated(), c.terminated);
    EXPECT_TRUE(fs::is_empty(setup_.temporaryDirectory)) << "a pipe's file is left behind";
}

INSTANTIATE_TEST_SUITE_P(DrivesAndDirectories, InterpreterTest,
                         ::testing::Values(Case{.name = "each drive keeps its own directory",
                                                .lines = {"D:", "CD DATA", "C:", "CD \\DOS\\SUB",
                                                          "CD ..", "CD", "CD D:", "D:", "NOTE"},
                                                .console = "C:\\DOS\nD:\\DATA\n",
                                                .notes = "/D/DATA\n"},
                                           Case{.name = "directories are kept in capitals",
                                                .lines = {"cd\\dos\\sub", "cd"},
                                                .console = "C:\\DOS\\SUB\n"},
                                           Case{.name = "a drive the map lacks",
                                                .lines = {"Q:"},
                                                .console = "Invalid drive specification\n",
                                                .exitCode = 1},
                                           Case{.name = "CD to a drive the map lacks",
                                                .lines = {"CD Q:\\"},
                                                .console = "Invalid drive specification\n",
                                                .exitCode = 1},
                                           Case{.name = "CD to a directory that is not there",
                                                .lines = {"CD\\NOWHERE"},
                                                .console = "Invalid directory\n",
                                                .exitCode = 1},
                                           Case{.name = "CD to a file",
                                                .files = {{"C/MENU/FILE.TXT", ""}},
                                                .lines = {"CD FILE.TXT"},
                                                .console = "Invalid directory\n",
                                                .exitCode = 1}));

// A Path written the Linux way, as the launch batch file's CD line has it.
INSTANTIATE_TEST_SUITE_P(
    LinuxPaths, InterpreterTest,
    ::testing::Values(
        Case{.name = "the directory on the drive that holds it, which becomes the current one",
             .files = {{"C/MENU/GO.BAT", crlfLines({"@Echo Off", ":", "CD$ROOT/D/DATA", "NOTE x",
                                                    "C:", "CD\\MENU", "NOTE back"})}},
             .lines = {"GO", "D:", "CD"},
             .console = "D:\\DATA\n",
             .notes = "/D/DATA [x]\n/C/MENU [back]\n"},
        Case{.name = "its names keep their letter case, and blanks and quotes are read",
             .lines = {"cd \"$ROOT/C/Mixed Case/\" ", "CD", "NOTE"},
             .console = "C:\\Mixed Case\n",
             .notes = "/C/Mixed Case\n"},
        Case{.name = "one no drive holds: no program runs until the drive is changed",
             .lines = {"CD $ROOT/bin", "NOTE missed", "CD", "C:", "NOTE again"},
             .console = "Invalid drive specification\nInvalid directory\nC:\\MENU\n",
             .notes = "/C/MENU [again]\n"},
        Case{.name = "one that is not there: no program runs until a CD reaches a directory",
             .lines = {"CD/nowhere/at/all", "NOTE missed", "CD \\DOS", "NOTE again"},
             .console = "Invalid directory\nInvalid directory\n",
             .notes = "/C/DOS [again]\n"}));

INSTANTIATE_TEST_SUITE_P(
    EchoAndRemarks, InterpreterTest,
    ::testing::Values(
        Case{.name = "echo's state and a message",
             .lines = {"ECHO", "echo   two  words ", "ECHO OFF", "ECHO", "ECHO.", "ECHO.OFF"},
             .console = "ECHO is on\n  two  words \nECHO is off\n\nOFF\n"},
        Case{.name = "a batch file shows its lines while echo is on, but not those with an @ "
                     "nor its labels; echo is given back when it ends",
             .files = {{"C/MENU/SHOW.BAT",
                        crlfLines({"NOTE shown", "@NOTE hidden", ":LABEL", "rem said", "CD \\DOS",
                                   "echo off", "NOTE quiet"})}},
             .lines = {"SHOW", "ECHO"},
             .console = "\nC:\\MENU>NOTE shown\n\nC:\\MENU>rem said\n\nC:\\MENU>CD \\DOS\n"
                        "\nC:\\DOS>echo off\nECHO is on\n",
             .notes = "/C/MENU [shown]\n/C/MENU [hidden]\n/C/DOS [quiet]\n"},
        Case{.name = "a message to a file, and appended to it",
             .lines = {"ECHO one>OUT.TXT", "ECHO two >> OUT.TXT", "ECHO gone>NUL"},
             .made = {{"C/MENU/OUT.TXT", "one\r\ntwo \r\n"}}},
        Case{.name = "a remark's line is read like any: its redirections and pipes work",
             .lines = {"REM > MADE.TXT", "REM nothing | NOTE"},
             .notes = "/C/MENU\n",
             .made = {{"C/MENU/MADE.TXT", ""}}}));

INSTANTIATE_TEST_SUITE_P(
    Parameters, InterpreterTest,
    ::testing::Values(
        Case{.name = "%0 to %9, and those not given are empty",
             .files = {{"C/MENU/P.BAT", crlfLines({"@NOTE %0 %1 %2 %9 [%3]"})}},
             .lines = {"p.bat one two"},
             .notes = "/C/MENU [p.bat] [one] [two] [[]]\n"},
        Case{.name = "blanks, commas, semicolons and equals signs part them; quotes keep theirs",
             .files = {{"C/MENU/P.BAT", crlfLines({"@NOTE %1 /%2/ /%3/ /%4/ /%5/"})}},
             .lines = {"P \"two words\" a,b;c=d"},
             .notes = "/C/MENU [two words] [/a/] [/b/] [/c/] [/d/]\n"},
        Case{.name = "SHIFT moves each down one, the tenth into %9",
             .files = {{"C/MENU/P.BAT", crlfLines({"@NOTE %0 %1 %9", "@SHIFT", "@NOTE %0 %1 %9"})}},
             .lines = {"P 1 2 3 4 5 6 7 8 9 10"},
             .notes = "/C/MENU [P] [1] [9]\n/C/MENU [1] [2] [10]\n"},
        Case{.name = "%% is one %; a % with no other after it is dropped",
             .files = {{"C/MENU/P.BAT", crlfLines({"@NOTE 100%% 50%", "@NOTE a%b c%d"})}},
             .lines = {"P"},
             .notes = "/C/MENU [100%] [50]\n/C/MENU [ad]\n"},
        Case{.name = "%NAME% is the environment's value, its own case first, else any case",
             .files = {{"C/MENU/P.BAT", crlfLines({"@NOTE %GAME% %game% %LOWER% [%NOSUCH%]"})}},
             .lines = {"P"},
             .notes = "/C/MENU [chess] [chess] [small] [[]]\n"},
        Case{.name = "a value code page 850 lacks refuses the line",
             .files = {{"C/MENU/P.BAT", crlfLines({"@NOTE %WIDE%", "@NOTE after"})}},
             .lines = {"P"},
             .console = "Syntax error\n",
             .notes = "/C/MENU [after]\n"},
        Case{.name = "a typed line keeps its % signs, as at DOS's prompt",
             .lines = {"NOTE 100% %GAME% %1"},
             .notes = "/C/MENU [100%] [%GAME%] [%1]\n"}));

INSTANTIATE_TEST_SUITE_P(
    LabelsAndGoTo, InterpreterTest,
    ::testing::Values(
        Case{.name = "a loop over the parameters",
             .files = {{"C/MENU/LOOP.BAT",
                        crlfLines({"@echo off", ":next", "if \"%1\"==\"\" goto END", "NOTE %1",
                                   "shift", "goto next", ":end", "NOTE done"})}},
             .lines = {"LOOP a b"},
             .notes = "/C/MENU [a]\n/C/MENU [b]\n/C/MENU [done]\n"},
        Case{.name = "eight characters of a label count, letter case ignored, the first wins",
             .files = {{"C/MENU/G.BAT", crlfLines({"@goto :LongLabel2", ":longla", "@NOTE short",
                                                   ":LONGLABEL1 with words", "@NOTE first",
                                                   ":longlabel2", "@NOTE second"})}},
             .lines = {"G"},
             .notes = "/C/MENU [first]\n/C/MENU [second]\n"},
        Case{.name = "a label that is not there ends the batch file",
             .files = {{"C/MENU/G.BAT", crlfLines({"@goto nowhere", "@NOTE never"})}},
             .lines = {"G", "NOTE typed"},
             .console = "Label not found\n",
             .notes = "/C/MENU [typed]\n"},
        Case{.name = "a batch file that jumps back for ever ends when the session is to stop",
             .files = {{"C/MENU/G.BAT", crlfLines({":a", "@goto a"})}},
             .lines = {"G", "ECHO"},
             .console = "ECHO is on\n"},
        Case{.name = "GOTO and SHIFT at the prompt do nothing", .lines = {"GOTO x", "SHIFT"}}));

INSTANTIATE_TEST_SUITE_P(
    Conditions, InterpreterTest,
    ::testing::Values(
        Case{.name = "IF EXIST finds a file in any case, on any drive, not a directory",
             .files = {{"C/MENU/GAME.SAV", ""}, {"D/DATA/notes.txt", ""}},
             .lines = {"IF EXIST game.sav NOTE 1", "IF EXIST D:\\DATA\\NOTES.TXT NOTE 2",
                       "IF EXIST \\DOS NOTE not3", "IF EXIST NOSUCH NOTE not4",
                       "IF NOT EXIST NOSUCH NOTE 5", "if not exist GAME.SAV NOTE not6",
                       "IF EXIST Q:\\X NOTE not7"},
             .notes = "/C/MENU [1]\n/C/MENU [2]\n/C/MENU [5]\n"},
        Case{.name = "IF EXIST with a wildcard, and NUL for a directory",
             .files = {{"C/MENU/GAME.SAV", ""}, {"C/MENU/README", ""}},
             .lines = {"IF EXIST *.SAV NOTE 1", "IF EXIST G?ME.* NOTE 2",
                       "IF EXIST *.TXT NOTE not3", "IF EXIST * NOTE 4",
                       "IF EXIST C:\\DOS\\NUL NOTE 5", "IF EXIST \\NOSUCH\\NUL NOTE not6"},
             .notes = "/C/MENU [1]\n/C/MENU [2]\n/C/MENU [4]\n/C/MENU [5]\n"},
        Case{.name = "IF ERRORLEVEL holds from the last program's exit status up",
             .lines = {"STATUS 3", "ECHO built-ins leave it", "IF ERRORLEVEL 4 NOTE not1",
                       "IF ERRORLEVEL 3 NOTE 2", "if errorlevel 1 NOTE not3",
                       "IF NOT ERRORLEVEL 1 NOTE 4"},
             .console = "built-ins leave it\n",
             .notes = "/C/MENU [2]\n/C/MENU [4]\n"},
        Case{
            .name = "IF a==b compares the texts as they are, quotes and letter case",
            .files = {{"C/MENU/C.BAT", crlfLines({"@IF %1==x NOTE 1", "@IF \"%1\" == \"x\" NOTE 2",
                                                  "@IF NOT %1==X NOTE 3", "@IF \"%2\"==\"\" NOTE 4",
                                                  "@if \"a b\"==\"a b\" NOTE 5"})}},
            .lines = {"C x"},
            .notes = "/C/MENU [1]\n/C/MENU [2]\n/C/MENU [3]\n/C/MENU [4]\n/C/MENU [5]\n"},
        Case{.name = "what is no condition, or has no command, is a syntax error",
             .lines = {"IF ==x NOTE", "IF a==b", "IF ERRORLEVEL x NOTE", "IF EXIST", "IF a=b NOTE",
                       "IF NOT"},
             .console = "Syntax error\nSyntax error\nSyntax error\nSyntax error\nSyntax error\n"
                        "Syntax error\n",
             .exitCode = 1},
        Case{.name = "IF's command may name a batch file, which takes over",
             .files = {{"C/MENU/A.BAT", crlfLines({"@IF 1==1 B", "@NOTE never"})},
                       {"C/MENU/B.BAT", crlfLines({"@NOTE b"})}},
             .lines = {"A"},
             .notes = "/C/MENU [b]\n"}));

INSTANTIATE_TEST_SUITE_P(
    CallAndPause, InterpreterTest,
    ::testing::Values(
        Case{.name = "CALL comes back, with the echo it went with",
             .files = {{"C/MENU/A.BAT",
                        crlfLines({"@NOTE a %1", "@CALL B.BAT x y", "@NOTE a %1", "ECHO"})},
                       {"C/MENU/B.BAT",
                        crlfLines({"@echo off", "NOTE b %0 %1 %2", "CALL C", "NOTE b"})},
                       {"C/MENU/C.BAT", crlfLines({"NOTE c"})}},
             .lines = {"A 1"},
             .console = "\nC:\\MENU>ECHO\nECHO is on\n",
             .notes = "/C/MENU [a] [1]\n/C/MENU [b] [B.BAT] [x] [y]\n/C/MENU [c]\n/C/MENU [b]\n"
                      "/C/MENU [a] [1]\n"},
        Case{.name = "a batch file a called one names without CALL comes back in its place",
             .files = {{"C/MENU/A.BAT", crlfLines({"@CALL B", "@NOTE a"})},
                       {"C/MENU/B.BAT", crlfLines({"@C", "@NOTE never"})},
                       {"C/MENU/C.BAT", crlfLines({"@NOTE c"})}},
             .lines = {"A"},
             .notes = "/C/MENU [c]\n/C/MENU [a]\n"},
        Case{.name = "CALL of a program, of a built-in, of nothing, of what is not there",
             .lines = {"CALL NOTE x", "call echo hi", "CALL", "CALL NOSUCH"},
             .console = "hi\nBad command or file name\n",
             .notes = "/C/MENU [x]\n",
             .exitCode = 1},
        Case{.name = "a batch file that calls itself for ever runs out of memory",
             .files = {{"C/MENU/R.BAT", crlfLines({"@CALL R"})}},
             .lines = {"R"},
             .console = "Insufficient memory\n",
             .exitCode = 1},
        Case{.name = "PAUSE waits for a key; to NUL it says nothing",
             .files = {{"C/MENU/P.BAT",
                        crlfLines({"@PAUSE", "@NOTE 1", "@pause > NUL", "@NOTE 2", "@PAUSE"})}},
             .lines = {"P"},
             .keys = "ab",
             .console = "Press any key to continue . . .\nPress any key to continue . . .\n",
             .notes = "/C/MENU [1]\n/C/MENU [2]\n"},
        Case{.name = "Ctrl+C at PAUSE, then N, goes on",
             .files = {{"C/MENU/P.BAT", crlfLines({"@PAUSE", "@NOTE on"})}},
             .lines = {"P"},
             .keys = "\x03n",
             .console = "Press any key to continue . . .^C\nTerminate batch job (Y/N)? n\n",
             .notes = "/C/MENU [on]\n"},
        Case{.name = "Ctrl+C at PAUSE in a called batch file, then Y, ends every batch file",
             .files = {{"C/MENU/A.BAT", crlfLines({"@CALL P", "@NOTE never"})},
                       {"C/MENU/P.BAT", crlfLines({"@PAUSE", "@NOTE never"})}},
             .lines = {"A"},
             .keys = "\x03y",
             .console = "Press any key to continue . . .^C\nTerminate batch job (Y/N)? y\n",
             .terminated = true}));

INSTANTIATE_TEST_SUITE_P(
    RedirectionsAndPipes, InterpreterTest,
    ::testing::Values(
        Case{.name = "each program of a pipe reads what the one before wrote",
             .lines = {"ECHO hello | UPPER > OUT.TXT", "SAY a  b|upper|UPPER>>OUT.TXT"},
             .made = {{"C/MENU/OUT.TXT", "HELLO \r\nA B\n"}}},
        Case{.name = "input from a file, and from NUL",
             .files = {{"C/MENU/IN.TXT", "text\r\n"}},
             .lines = {"UPPER < IN.TXT > OUT.TXT", "upper <nul >EMPTY.TXT"},
             .made = {{"C/MENU/OUT.TXT", "TEXT\r\n"}, {"C/MENU/EMPTY.TXT", ""}}},
        Case{.name = "input that is not there, is a directory or a FIFO: the line is not run",
             .lines = {"UPPER < NOSUCH.TXT > OUT.TXT", "NOTE <\\DOS", "NOTE < FIFO | UPPER"},
             .console = "File not found\nFile not found\nFile not found\n",
             .made = {{"C/MENU/OUT.TXT", kNone}},
             .exitCode = 1},
        Case{.name = "output to a directory that is not there, or to a FIFO",
             .lines = {"ECHO x>\\NOWHERE\\OUT.TXT", "ECHO x > FIFO"},
             .console = "File creation error\nFile creation error\n",
             .exitCode = 1},
        Case{.name = "the exit status of a pipe is its last program's",
             .lines = {"STATUS 1 | STATUS 4", "IF ERRORLEVEL 4 NOTE 4"},
             .notes = "/C/MENU [4]\n"}));

// Which bytes reach a program for what a line holds.
INSTANTIATE_TEST_SUITE_P(
    BytesToAProgram, InterpreterTest,
    ::testing::Values(
        Case{.name = "a quoted tab is the byte 09, a code page 850 letter its UTF-8",
             .lines = {"NOTE \"a\tb\" \x82t\x82"},
             .notes = "/C/MENU [a\tb] [\xC3\xA9t\xC3\xA9]\n"},
        Case{.name = "| and < outside quotes are a pipe and a redirection; inside, characters",
             .files = {{"C/MENU/IN.TXT", ""}},
             .lines = {"NOTE a|UPPER", "NOTE b <IN.TXT", "NOTE \"c|d<e>f\""},
             .notes = "/C/MENU [a]\n/C/MENU [b]\n/C/MENU [c|d<e>f]\n"},
        Case{.name = "a NUL, which no argument can hold, refuses the line",
             .lines = {std::string("NOTE a\0b", 8)},
             .console = "Syntax error\n",
             .exitCode = 1}));

INSTANTIATE_TEST_SUITE_P(
    CopyAndBatchFiles, InterpreterTest,
    ::testing::Values(
        Case{.name = "COPY with its message, and to NUL",
             .files = {{"C/AUTOEXEC.BAT", "PATH C:\\DOS\r\n"}},
             .lines = {"copy \\AUTOEXEC.BAT SAVED.TXT",
                       "COPY C:\\autoexec.bat C:\\autoexec.MNU>Nul"},
             .console = "        1 file(s) copied\n",
             .made = {{"C/MENU/SAVED.TXT", "PATH C:\\DOS\r\n"},
                      {"C/autoexec.MNU", "PATH C:\\DOS\r\n"}}},
        Case{.name = "COPY with one name copies into the current directory",
             .files = {{"D/DATA/NOTES.TXT", "notes\r\n"}},
             .lines = {"COPY D:\\DATA\\NOTES.TXT"},
             .console = "        1 file(s) copied\n",
             .made = {{"C/MENU/NOTES.TXT", "notes\r\n"}}},
        Case{.name = "COPY with no name, and with three",
             .lines = {"COPY", "COPY A B C"},
             .console = "Required parameter missing\nToo many parameters\n",
             .exitCode = 1},
        Case{.name = "a program with its parameters, in the current directory",
             .lines = {"CD\\DOS", "NOTE a \"two words\"  b"},
             .notes = "/C/DOS [a] [two words] [b]\n"},
        Case{.name = "a program that is not there",
             .lines = {"NOSUCH x"},
             .console = "Bad command or file name\n",
             .exitCode = 1},
        Case{.name = "a batch file naming another hands over for good",
             .files = {{"C/MENU/FIRST.BAT",
                        crlfLines({"@echo off", "NOTE first", "second x", "NOTE never"})},
                       {"C/MENU/second.bat", crlfLines({"NOTE second %1"})}},
             .lines = {"FIRST"},
             .notes = "/C/MENU [first]\n/C/MENU [second] [x]\n"},
        Case{.name = "a bad line in a batch file shows DOS's message and the batch file goes on",
             .files = {{"C/MENU/BAD.BAT",
                        crlfLines({"@echo off", "Q:", "CD\\NOWHERE", "NOSUCH", "NOTE after"})}},
             .lines = {"bad"},
             .console = "Invalid drive specification\nInvalid directory\nBad command or file "
                        "name\n",
             .notes = "/C/MENU [after]\n"}));

} // namespace
} // namespace dos::qcommand
