// qcommand beside DOSBox's shell, an independently written DOS command interpreter: each
// batch file of the table is carried out by both, each on its own copy of one tree, and what it
// showed, the directory it ended in and the files it left are compared. DOSBox runs once for
// the whole table, headless, its output caught by redirection inside it to files on a drive
// of its own; qcommand runs as the built program, its output caught the same way. Where DOSBox
// does not do what DOS does, the case says why, and the test holds that the two still differ,
// so that the list of differences stays true. Skipped where dosbox is not installed.
//
// Both sides have three programs in C:\ by the same names: ARGS writes what follows its name
// on the command line, EXIT3 ends with exit status 3, CAT copies its input to its output. For
// DOSBox they are DOS programs of a few bytes, for qcommand shell scripts.

#include "dos/host/search_path.h"
#include "dos/testing/temporary_directory.h"
#include "qcommand/crlf_lines.h"
#include "qcommand/program_run.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dos::qcommand::testing::crlfLines;
using dos::qcommand::testing::runProgram;
using dos::testing::readHostFile;
using dos::testing::writeHostFile;

struct Case {
    const char* name;      // also the case's directory: at most eight letters and digits
    std::string batchFile; // CASE.BAT
    const char* arguments = "";
    const char* dosboxDiffers = nullptr; // why DOSBox does not do here what DOS does
    std::string otherFile = {};          // SUB.BAT beside it, when the case calls one
};

const Case kCases[] = {
    {"ECHO", crlfLines({"@ECHO OFF", "ECHO hello  world", "ECHO.", "ECHO.text", "ECHO    blanks"})},
    {"REM", crlfLines({"@ECHO OFF", "REM nothing to see", "ECHO after"})},
    {"PARAMS", crlfLines({"@ECHO OFF", "ECHO [%0] [%1] [%2] [%3]"}), "one two"},
    {"SHIFT",
     crlfLines({"@ECHO OFF", "ECHO [%0] [%1] [%2]", "SHIFT", "ECHO [%0] [%1] [%2]", "SHIFT",
                "ECHO [%0] [%1] [%2]"}),
     "a b c"},
    {"PERCENT",
     crlfLines({"@ECHO OFF", "ECHO 100%% [%QV%] [%NOSUCH%]", "ECHO a%%b c%d e", "ECHO 50%"})},
    {"LOOP",
     crlfLines({"@ECHO OFF", ":NEXT", "IF \"%1\"==\"\" GOTO END", "ECHO item %1", "SHIFT",
                "GOTO NEXT", ":END", "ECHO done"}),
     "x y z"},
    {"GOTOUP", crlfLines({"@ECHO OFF", "GOTO end", ":START", "ECHO never", ":End", "ECHO at end"})},
    {"NOLABEL", crlfLines({"@ECHO OFF", "GOTO NOWHERE", "ECHO never"}), "",
     "it writes \"GOTO: Label NOWHERE not found.\" for DOS's \"Label not found\""},
    {"EXIST",
     crlfLines({"@ECHO OFF", "IF EXIST README.TXT ECHO readme", "IF EXIST readme.txt ECHO any case",
                "IF NOT EXIST NOSUCH.TXT ECHO no such", "IF EXIST DATA\\FILE.TXT ECHO in data",
                "IF EXIST DATA\\NUL ECHO data is a directory", "IF EXIST NOSUCH\\NUL ECHO never",
                "IF EXIST *.TXT ECHO wildcard", "IF EXIST D:\\WORK\\NOTE.TXT ECHO on D"})},
    {"LEVEL", crlfLines({"@ECHO OFF", "EXIT3", "IF ERRORLEVEL 3 ECHO three or more",
                         "IF ERRORLEVEL 4 ECHO never", "IF NOT ERRORLEVEL 4 ECHO under four"})},
    {"EQUAL",
     crlfLines({"@ECHO OFF", "IF %1==x ECHO is x", "IF %1==X ECHO never",
                "IF NOT \"%1\"==\"y\" ECHO not y", "IF \"%2\"==\"\" ECHO no second"}),
     "x"},
    {"SYNTAX", crlfLines({"@ECHO OFF", "IF ==x ECHO never", "ECHO after"}), "",
     "it writes \"The syntax of the command is incorrect.\" for DOS's \"Syntax error\""},
    {"CD", crlfLines({"@ECHO OFF", "CD DATA", "CD", "CD ..", "CD\\DATA", "CD", "D:", "CD WORK",
                      "CD", "C:"})},
    {"DRIVE", crlfLines({"@ECHO OFF", "D:", "CD WORK"})},
    {"CDFORMS", crlfLines({"@ECHO OFF", "CD DATA", "CD..", "CD", "CD\\DATA", "CD\\", "CD"})},
    {"LABELS", crlfLines({"@ECHO OFF", "", "goto end", ":middle", "ECHO never", ":END of it", "",
                          "ECHO end"})},
    {"IFGOTO", crlfLines({"@ECHO OFF", "if exist readme.txt goto found", "ECHO never", ":FOUND",
                          "if errorlevel 0 echo always", "if not exist nosuch.txt goto out",
                          "ECHO never", ":OUT"})},
    {"RESET", crlfLines({"@ECHO OFF", "EXIT3", "ARGS ok", "IF ERRORLEVEL 1 ECHO never",
                         "IF NOT ERRORLEVEL 1 ECHO reset by ARGS"})},
    {"INPIPE",
     crlfLines({"@ECHO OFF", "CAT < README.TXT | CAT", "CAT < DATA\\FILE.TXT > D:\\F.TXT"})},
    {"COPYDIR",
     crlfLines({"@ECHO OFF", "COPY README.TXT DATA > NUL", "COPY D:\\WORK\\NOTE.TXT > NUL"})},
    {"APPEND", crlfLines({"@ECHO OFF", "ECHO a>>NEW.TXT", "ECHO b>>NEW.TXT", "ECHO c>NEW2.TXT"})},
    {"BADDIR", crlfLines({"@ECHO OFF", "CD \\NOWHERE", "ECHO after"}), "",
     "it writes \"Unable to change to: \\NOWHERE.\" for DOS's \"Invalid directory\""},
    {"COPY", crlfLines({"@ECHO OFF", "COPY README.TXT DATA\\COPY.TXT > NUL"})},
    {"REDIRECT",
     crlfLines({"@ECHO OFF", "ECHO one> OUT.TXT", "ECHO two>>OUT.TXT", "ECHO gone > NUL"})},
    {"INPUT", crlfLines({"@ECHO OFF", "CAT < README.TXT", "ECHO after"})},
    {"NOINPUT", crlfLines({"@ECHO OFF", "CAT < NOSUCH.TXT", "ECHO after"}), "",
     "a missing input file is no error to it: the program reads what came before, and no "
     "\"File not found\""},
    {"PIPE", crlfLines({"@ECHO OFF", "ECHO piped| CAT", "ARGS a b | CAT", "ARGS c|CAT|CAT"})},
    {"AFTERRED", crlfLines({"@ECHO OFF", "ECHO y>nul", "ARGS a b | CAT > PIPED.TXT", "ECHO shown"}),
     "",
     "after a line with a redirection of its own, output goes to its console, not where COMMAND "
     "/C sent it"},
    {"ARGS", crlfLines({"@ECHO OFF", "ARGS one two", "ARGS", "ARGS %1"}), "three"},
    {"HANDOVER", crlfLines({"@ECHO OFF", "SUB.BAT handed", "ECHO never"}), "", nullptr,
     crlfLines({"@ECHO sub %1"})},
    {"CALL", crlfLines({"@ECHO OFF", "CALL SUB.BAT called", "ECHO back"}), "",
     "its COMMAND /C, which catches the output, ends when a batch file it CALLs ends",
     crlfLines({"@ECHO sub %1"})},
    {"ECHOOFF", crlfLines({"@ECHO OFF", "ECHO"}), "",
     "it writes \"ECHO is off.\", with a full stop"},
    {"TRAILING", crlfLines({"@ECHO OFF", "ECHO two ", "ECHO three >THREE.TXT"}), "",
     "it drops the blanks at the end of ECHO's text, which DOS writes"},
    {"CDDRIVE", crlfLines({"@ECHO OFF", "CD DATA", "CD C:"}), "",
     "to CD with a drive alone it says how to change drives, where DOS shows that drive's "
     "directory"},
    {"PAUSE", crlfLines({"@ECHO OFF", "PAUSE", "ECHO after"}), "",
     "it writes \"Press any key to continue.\" for DOS's \"Press any key to continue . . .\""},
    {"BADCMD", crlfLines({"@ECHO OFF", "NOSUCH", "ECHO after"}), "",
     "it writes \"Illegal command: NOSUCH.\" for DOS's \"Bad command or file name\""},
    {"ECHOON", crlfLines({"ECHO shown", "@ECHO OFF"}), "",
     "while echo is on it shows a line after its prompt without the empty line before it"},
    {"DELIMS", crlfLines({"@ECHO OFF", "ECHO [%1] [%2] [%3]"}), "a,b;c",
     "it parts parameters at blanks only, not at commas, semicolons and equals signs"},
    {"QUOTES", crlfLines({"@ECHO OFF", "ECHO [%1] [%2]"}), "\"two words\" x",
     "it parts a quoted parameter at its blank and takes the quotes off, where DOS keeps them "
     "(and qcommand keeps the quoted stretch one parameter, quotes and all)"},
};

// DOS programs: INT 21h writes and reads, then ends with an exit status.
const std::vector<std::uint8_t> kArgsCom = {
    0xB4, 0x40, 0xBB, 0x01, 0x00, 0x8A, 0x0E, 0x80, 0x00, 0xB5, 0x00, 0xBA,
    0x81, 0x00, 0xCD, 0x21, // write the command tail
    0xB4, 0x40, 0xBB, 0x01, 0x00, 0xB9, 0x02, 0x00, 0xBA, 0x22, 0x01, 0xCD,
    0x21,                         // and CR LF
    0xB8, 0x00, 0x4C, 0xCD, 0x21, // exit 0
    0x0D, 0x0A};
const std::vector<std::uint8_t> kExit3Com = {0xB8, 0x03, 0x4C, 0xCD, 0x21};
const std::vector<std::uint8_t> kCatCom = {
    0xB4, 0x3F, 0xBB, 0x00, 0x00, 0xB9, 0x01, 0x00, 0xBA, 0x27, 0x01, 0xCD, 0x21, // read a byte
    0x72, 0x13, 0x09, 0xC0, 0x74, 0x0F,                                           // until none
    0xB4, 0x40, 0xBB, 0x01, 0x00, 0xB9, 0x01, 0x00, 0xBA, 0x27, 0x01, 0xCD, 0x21, // write it
    0xEB, 0xDE,                                                                   // again
    0xB8, 0x00, 0x4C, 0xCD, 0x21,                                                 // exit 0
    0x00};

const std::pair<const char*, const char*> kScripts[] = {
    {"ARGS.COM", "#!/bin/sh\nfor a; do printf ' %s' \"$a\"; done\nprintf '\\r\\n'\n"},
    {"EXIT3.COM", "#!/bin/sh\nexit 3\n"},
    {"CAT.COM", "#!/bin/sh\nexec /bin/cat\n"},
};

constexpr const char* kKeys = "kkkk";
constexpr auto kDosboxTimeLimit = std::chrono::seconds(60);
constexpr auto kQcommandTimeLimit = std::chrono::seconds(20); // one case

// The one tree each case starts from.
void layOutTree(const fs::path& drives) {
    fs::create_directories(drives / "C" / "DATA");
    fs::create_directories(drives / "D" / "WORK");
    writeHostFile(drives / "C" / "README.TXT", "readme\r\n");
    writeHostFile(drives / "C" / "DATA" / "FILE.TXT", "data\r\n");
    writeHostFile(drives / "D" / "WORK" / "NOTE.TXT", "note\r\n");
}

std::string upper(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string withoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Every file below `drives` but the programs, by its name in capitals (DOS has no letter case),
// with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& drives) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(drives)) {
        const auto name = upper(fs::relative(entry.path(), drives).string());
        if (entry.is_regular_file() && !name.ends_with(".COM"))
            files[name] = readHostFile(entry.path());
        else if (entry.is_directory())
            files[name + "/"] = "";
    }
    return files;
}

struct Outcome {
    std::string output, directory;
    std::map<std::string, std::string> files;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "output:\n" << o.output << "directory: " << o.directory << "files:";
    for (const auto& [name, bytes] : o.files)
        *out << " " << name << (name.ends_with('/') ? "" : "=" + testing::PrintToString(bytes));
}

std::optional<std::string> onPath(const std::string& program) {
    return dos::host::searchAlong(dos::host::searchPathOfThisProcess(),
                                  [&](const std::string& directory) -> std::optional<std::string> {
                                      const auto candidate = fs::path(directory) / program;
                                      if (::access(candidate.c_str(), X_OK) != 0)
                                          return std::nullopt;
                                      return candidate.string();
                                  });
}

class DosboxDifferential : public ::testing::Test {
  protected:
    fs::path at(const std::string& relative) const { return temporary_.path() / relative; }

    // Each case's copy of the tree for one side, with the batch files and the programs.
    void layOutCases(const std::string& side, bool dosPrograms) const {
        for (const auto& c : kCases) {
            const auto drives = at(side + "/" + c.name);
            layOutTree(drives);
            writeHostFile(drives / "C" / "CASE.BAT", c.batchFile);
            if (!c.otherFile.empty())
                writeHostFile(drives / "C" / "SUB.BAT", c.otherFile);
            if (dosPrograms) {
                for (const auto& [name, bytes] : {std::pair{"ARGS.COM", &kArgsCom},
                                                  {"EXIT3.COM", &kExit3Com},
                                                  {"CAT.COM", &kCatCom}})
                    writeHostFile(drives / "C" / name, std::string(bytes->begin(), bytes->end()));
            } else {
                for (const auto& [name, script] : kScripts) {
                    writeHostFile(drives / "C" / name, script);
                    fs::permissions(drives / "C" / name, fs::perms::owner_all);
                }
            }
        }
    }

    // One DOSBox for all cases: each on its drives C and D, its output and final directory to
    // drive Y, which holds the batch file that runs them (more than DOSBox's autoexec holds).
    bool runDosbox(const std::string& dosbox) const {
        fs::create_directories(at("dosbox-results"));
        writeHostFile(at("dosbox-results/KEYS.TXT"), kKeys);
        std::string all = "@ECHO OFF\r\nSET QV=hello\r\n";
        for (const auto& c : kCases) {
            const auto drives = at(std::string("dosbox/") + c.name);
            all += "MOUNT C \"" + (drives / "C").string() + "\"\r\nMOUNT D \"" +
                   (drives / "D").string() + "\"\r\nC:\r\nCOMMAND /C CASE.BAT " + c.arguments +
                   " < Y:\\KEYS.TXT > Y:\\" + c.name + ".OUT\r\nCD > Y:\\" + c.name +
                   ".CWD\r\nY:\r\nMOUNT -U C\r\nMOUNT -U D\r\n";
        }
        writeHostFile(at("dosbox-results/ALL.BAT"), all);
        writeHostFile(at("dosbox.conf"), "[sdl]\noutput=surface\n[mixer]\nnosound=true\n"
                                         "[speaker]\npcspeaker=false\n[dos]\nkeyboardlayout=none\n"
                                         "[autoexec]\nmount y \"" +
                                             at("dosbox-results").string() +
                                             "\"\ny:\ncall ALL.BAT\nexit\n");
        return runProgram({dosbox, "-conf", at("dosbox.conf").string()},
                          {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                           "HOME=" + temporary_.path().string(), "PATH=/usr/bin:/bin"},
                          temporary_.path(), "/dev/null", at("dosbox.log"), kDosboxTimeLimit)
            .has_value();
    }

    Outcome dosboxOutcome(const Case& c) const {
        const auto results = at("dosbox-results");
        const auto output = results / (std::string(c.name) + ".OUT");
        const auto directory = results / (std::string(c.name) + ".CWD");
        return {fs::exists(output) ? withoutCarriageReturns(readHostFile(output)) : "(none)",
                fs::exists(directory) ? withoutCarriageReturns(readHostFile(directory)) : "(none)",
                filesIn(at(std::string("dosbox/") + c.name))};
    }

    // The case carried out as DOSBox's COMMAND /C carries it out, then its directory shown.
    Outcome qcommandOutcome(const Case& c) const {
        const auto drives = at(std::string("qcommand/") + c.name);
        const auto results = at(std::string("qcommand-results/") + c.name);
        fs::create_directories(results);
        writeHostFile(results / "KEYS.TXT", kKeys);
        writeHostFile(results / "RUN.BAT",
                      std::string("@CALL CASE.BAT ") + c.arguments + "\r\n@CD > Y:\\CWD.TXT\r\n");
        fs::create_directories(at("empty"));
        const auto status = runProgram(
            {QCOMMAND, "/C", "Y:\\RUN.BAT"},
            {"QUORV_DRIVES=C=" + (drives / "C").string() + ";D=" + (drives / "D").string() +
                 ";Y=" + results.string(),
             "PATH=" + at("empty").string(), "QV=hello", "TMPDIR=" + temporary_.path().string()},
            drives / "C", results / "KEYS.TXT", results / "OUTPUT", kQcommandTimeLimit);
        // A qcommand that hangs or crashes differs from DOSBox too, but not for the case's reason.
        if (!status)
            ADD_FAILURE() << "qcommand still ran after " << kQcommandTimeLimit.count() << " s";
        else if (!WIFEXITED(*status))
            ADD_FAILURE() << "qcommand ended by signal " << WTERMSIG(*status);
        return {withoutCarriageReturns(readHostFile(results / "OUTPUT")),
                fs::exists(results / "CWD.TXT")
                    ? withoutCarriageReturns(readHostFile(results / "CWD.TXT"))
                    : "(none)",
                filesIn(drives)};
    }

  private:
    dos::testing::TemporaryDirectory temporary_;
};

TEST_F(DosboxDifferential, BatchFilesDoWhatTheyDoUnderDosboxWhereItFollowsDos) {
    const auto dosbox = onPath("dosbox");
    if (!dosbox)
        GTEST_SKIP() << "dosbox not installed (Debian package dosbox): skipped";
    for (const auto& c : kCases)
        ASSERT_LE(std::string_view(c.name).size(), 8u) << c.name << " is no DOS name";
    layOutCases("dosbox", true);
    layOutCases("qcommand", false);
    ASSERT_TRUE(runDosbox(*dosbox)) << "DOSBox did not finish: " << readHostFile(at("dosbox.log"));

    int alike = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto dosboxSide = dosboxOutcome(c);
        const auto qcommandSide = qcommandOutcome(c);
        if (!c.dosboxDiffers) {
            EXPECT_EQ(qcommandSide, dosboxSide);
            ++alike;
        } else {
            EXPECT_NE(qcommandSide, dosboxSide)
                << "DOSBox now does what DOS does here; the case's reason no longer holds: "
                << c.dosboxDiffers;
        }
    }
    std::cout << "DOSBox and qcommand alike on " << alike << " of " << std::size(kCases)
              << " batch files; the others differ where DOSBox does not follow DOS\n";
}

} // namespace
