// The interpreter on its own: command lines carried out on drives C and D of a temporary
// directory, with what it shows kept in a string. A program on the search path, NOTE, writes
// down where it ran (below the temporary directory) and each of its arguments in brackets.

#include "dos/testing/temporary_directory.h"
#include "qcommand/interpreter.h"
#include "support/case_name.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dos::qcommand {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

namespace fs = std::filesystem;
using dos::testing::readHostFile;
using dos::testing::writeHostFile;
using Files = std::map<std::string, std::string>; // below the temporary directory: bytes

constexpr const char* kNoteScript = R"sh(#!/bin/sh
printf '%s' "${PWD#"$ROOT"}" >> "$ROOT/notes"
for a in "$@"; do printf ' [%s]' "$a" >> "$ROOT/notes"; done
echo >> "$ROOT/notes"
)sh";

struct Case {
    std::string name;
    Files files;                    // laid out before the lines run
    std::vector<std::string> lines; // carried out one after the other, as with /C
    std::string console;            // everything shown
    std::string notes = {};         // what NOTE wrote down
    Files made = {};                // files there afterwards (beside those laid out)
    int exitCode = 0;               // of the last line
};

class InterpreterTest : public ::testing::TestWithParam<Case> {
  protected:
    InterpreterTest() {
        for (const char* directory : {"C/DOS/SUB", "C/MENU", "D/DATA", "bin"})
            fs::create_directories(root() / directory);
        writeHostFile(root() / "bin/note", kNoteScript);
        fs::permissions(root() / "bin/note", fs::perms::owner_all);
        setup_.drives.map('C', (root() / "C").string());
        setup_.drives.map('D', (root() / "D").string());
        setup_.searchPath = {(root() / "bin").string()};
        setup_.menuProgram = (root() / "no-menu").string();
        setup_.temporaryDirectory = root().string();
        setup_.environment = {"ROOT=" + root().string(), "PATH=/usr/bin:/bin"};
    }

    const fs::path& root() const { return temporary_.path(); }

    std::string fileAt(const std::string& relative) const {
        return fs::exists(root() / relative) ? readHostFile(root() / relative) : "(none)";
    }

    qcommand::Setup setup_;

  private:
    dos::testing::TemporaryDirectory temporary_;
};

TEST_P(InterpreterTest, CarriesOutTheLinesAsDosDoes) {
    const Case& c = GetParam();
    for (const auto& [path, bytes] : c.files)
        writeHostFile(root() / path, bytes);
    std::ostringstream console;
    Interpreter interpreter(setup_, host::WorkingDirectories(host::DosPath{'C', {"MENU"}}),
                            console);

    for (const auto& line : c.lines)
        interpreter.run(line);

    EXPECT_EQ(console.str(), c.console);
    EXPECT_EQ(fileAt("notes"), c.notes.empty() ? "(none)" : c.notes);
    for (const auto& [path, bytes] : c.made)
        EXPECT_EQ(fileAt(path), bytes) << path;
    EXPECT_EQ(interpreter.exitCode(), c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    DrivesAndDirectories, InterpreterTest,
    ::testing::Values(
        Case{"each drive keeps its own directory",
             {},
             {"D:", "CD DATA", "C:", "CD \\DOS\\SUB", "CD ..", "CD", "CD D:", "D:", "NOTE"},
             "C:\\DOS\nD:\\DATA\n",
             "/D/DATA\n"},
        Case{"directories are kept in capitals", {}, {"cd\\dos\\sub", "cd"}, "C:\\DOS\\SUB\n"},
        Case{"a drive the map lacks", {}, {"Q:"}, "Invalid drive specification\n", {}, {}, 1},
        Case{"CD to a drive the map lacks",
             {},
             {"CD Q:\\"},
             "Invalid drive specification\n",
             {},
             {},
             1},
        Case{"CD to a directory that is not there",
             {},
             {"CD\\NOWHERE"},
             "Invalid directory\n",
             {},
             {},
             1},
        Case{"CD to a file",
             {{"C/MENU/FILE.TXT", ""}},
             {"CD FILE.TXT"},
             "Invalid directory\n",
             {},
             {},
             1}));

INSTANTIATE_TEST_SUITE_P(
    EchoAndCopy, InterpreterTest,
    ::testing::Values(
        Case{"echo's state and a message",
             {},
             {"ECHO", "echo   two  words ", "ECHO OFF", "ECHO"},
             "ECHO is on\ntwo  words \nECHO is off\n"},
        Case{"a message to a file, and appended to it",
             {},
             {"ECHO one>OUT.TXT", "ECHO two >> OUT.TXT", "ECHO gone>NUL"},
             "",
             {},
             {{"C/MENU/OUT.TXT", "one\r\ntwo \r\n"}}},
        Case{"output to a directory that is not there",
             {},
             {"ECHO x>\\NOWHERE\\OUT.TXT"},
             "File creation error\n",
             {},
             {},
             1},
        Case{"COPY with its message, and to NUL",
             {{"C/AUTOEXEC.BAT", "PATH C:\\DOS\r\n"}},
             {"copy \\AUTOEXEC.BAT SAVED.TXT", "COPY C:\\autoexec.bat C:\\autoexec.MNU>Nul"},
             "        1 file(s) copied\n",
             {},
             {{"C/MENU/SAVED.TXT", "PATH C:\\DOS\r\n"}, {"C/autoexec.MNU", "PATH C:\\DOS\r\n"}}},
        Case{"COPY with one name", {}, {"COPY ONE"}, "Required parameter missing\n", {}, {}, 1},
        Case{"COPY with three names", {}, {"COPY A B C"}, "Too many parameters\n", {}, {}, 1}));

INSTANTIATE_TEST_SUITE_P(
    ProgramsAndBatchFiles, InterpreterTest,
    ::testing::Values(
        Case{"a program with its parameters, in the current directory",
             {},
             {"CD\\DOS", "NOTE a \"two words\"  b"},
             "",
             "/C/DOS [a] [two words] [b]\n"},
        Case{"a program that is not there",
             {},
             {"NOSUCH x"},
             "Bad command or file name\n",
             {},
             {},
             1},
        Case{"a batch file shows its lines while echo is on, but not those with an @",
             {{"C/MENU/SHOW.BAT",
               "NOTE shown\r\n@NOTE hidden\r\nCD \\DOS\r\necho off\r\nNOTE quiet\r\n"}},
             {"SHOW", "ECHO"},
             "\nC:\\MENU>NOTE shown\n\nC:\\MENU>CD \\DOS\n\nC:\\DOS>echo off\nECHO is on\n",
             "/C/MENU [shown]\n/C/MENU [hidden]\n/C/DOS [quiet]\n"},
        Case{"a batch file naming another hands over for good",
             {{"C/MENU/FIRST.BAT", "@echo off\r\nNOTE first\r\nsecond x\r\nNOTE never\r\n"},
              {"C/MENU/second.bat", "NOTE second\r\n"}},
             {"FIRST"},
             "",
             "/C/MENU [first]\n/C/MENU [second]\n"},
        Case{"a bad line in a batch file shows DOS's message and the batch file goes on",
             {{"C/MENU/BAD.BAT", "@echo off\r\nQ:\r\nCD\\NOWHERE\r\nNOSUCH\r\nNOTE after\r\n"}},
             {"bad"},
             "Invalid drive specification\nInvalid directory\nBad command or file name\n",
             "/C/MENU [after]\n"}));

} // namespace
} // namespace dos::qcommand
