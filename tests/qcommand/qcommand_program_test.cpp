// qcommand itself, run on real directories: drives C and D, a program on the search path that
// notes where it ran and what it was given, and a stand-in for the menu that each run leaves
// the batch file and the keystrokes it was told to.

#include "dos/testing/temporary_directory.h"
#include "qcommand/program_run.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dos::qcommand::testing::runProgram;
using dos::testing::readHostFile;
using dos::testing::writeHostFile;

constexpr const char* kNoteScript = R"sh(#!/bin/sh
printf '%s' "$(pwd)" >> "$NOTES"
for a in "$@"; do printf ' [%s]' "$a" >> "$NOTES"; done
echo >> "$NOTES"
exit "${NOTE_EXIT:-0}"
)sh";

// Run n of the menu copies steps/n.bat to BATCHRUN.BAT, types steps/n.keys (the head and
// tail words and the sixteen entries) into the keyboard buffer, and ends with steps/n.exit.
constexpr const char* kMenuScript = R"sh(#!/bin/sh
n=$(( $(cat "$STEPS/runs" 2>/dev/null || echo 0) + 1 ))
echo "$n" > "$STEPS/runs"
echo "menu $(pwd) $(stat -c '%a %s' "$QUORV_BDA")" >> "$NOTES"
if [ -f "$STEPS/$n.bat" ]; then cp "$STEPS/$n.bat" BATCHRUN.BAT; fi
if [ -f "$STEPS/$n.keys" ]; then
    dd if="$STEPS/$n.keys" of="$QUORV_BDA" bs=1 seek=26 conv=notrunc 2>/dev/null
fi
exit "$(cat "$STEPS/$n.exit" 2>/dev/null || echo 0)"
)sh";

// Longer than any run here takes, even under the sanitizers; a run that hangs fails its test.
constexpr auto kTimeLimit = std::chrono::seconds(60);

struct Finished {
    int exitCode;
    std::string output; // standard output and standard error together
};

class QcommandProgram : public ::testing::Test {
  protected:
    QcommandProgram() {
        for (const char* directory : {"C/menu", "C/dos/sub", "D/data", "bin", "steps", "tmp"})
            fs::create_directories(at(directory));
        script("bin/note", kNoteScript);
        script("bin/menu", kMenuScript);
        script("bin/broken", "no interpreter line, so the host cannot run this\n");
    }

    fs::path at(std::string_view relative) const { return temporary_.path() / relative; }
    std::string dir(std::string_view relative) const { return at(relative).string(); }

    void script(std::string_view relative, std::string_view text) const {
        writeHostFile(at(relative), text);
        fs::permissions(at(relative), fs::perms::owner_all);
    }

    // What run `run` of the menu leaves behind: a batch file (if any) and typed keys.
    void menuStep(int run, std::string_view keys, std::string_view batchFile = {},
                  int exitCode = 0) const {
        const auto name = std::to_string(run);
        if (!batchFile.empty())
            writeHostFile(at("steps/" + name + ".bat"), batchFile);
        ASSERT_LE(keys.size(), 15u) << "the buffer holds 15 keys";
        std::string buffer(36, '\0');
        buffer[0] = 0x1E;
        buffer[2] = static_cast<char>(0x1E + 2 * keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            buffer[4 + 2 * i] = keys[i];
        writeHostFile(at("steps/" + name + ".keys"), buffer);
        writeHostFile(at("steps/" + name + ".exit"), std::to_string(exitCode));
    }

    std::vector<std::string> environment() const {
        return {"PATH=" + dir("bin") + ":/usr/bin:/bin",
                "QUORV_DRIVES=C=" + dir("C") + ";D=" + dir("D"),
                "QCOMMAND_MENU=" + dir("bin/menu"),
                "NOTES=" + dir("notes"),
                "STEPS=" + dir("steps"),
                "TMPDIR=" + dir("tmp")};
    }

    Finished run(const std::vector<std::string>& arguments, std::string_view directory,
                 const std::vector<std::string>& environment,
                 const std::string& program = QCOMMAND) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const auto output = at("output");
        const auto keyboard = keyboard_ ? at("keyboard") : fs::path("/dev/null");
        const auto status =
            runProgram(argv, environment, at(directory), keyboard, output, kTimeLimit);
        if (!status) {
            ADD_FAILURE() << program << " still ran after " << kTimeLimit.count() << " s";
            return {-1, readHostFile(output)};
        }
        const int exitCode = WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
        return {exitCode, readHostFile(output)};
    }

    Finished run(const std::vector<std::string>& arguments, std::string_view directory) {
        return run(arguments, directory, environment());
    }

    std::string notes() const { return fs::exists(at("notes")) ? readHostFile(at("notes")) : ""; }

    // What the keyboard gives qcommand's questions from now on; nothing at all unless told.
    void keyboard(std::optional<std::string_view> keys) {
        keyboard_ = keys.has_value();
        if (keys)
            writeHostFile(at("keyboard"), *keys);
    }

  private:
    dos::testing::TemporaryDirectory temporary_;
    bool keyboard_ = false;
};

TEST_F(QcommandProgram, ASessionRunsTheLaunchBatchFileAndStartsTheMenuAgain) {
    menuStep(1, "BATCHRUN.BAT\r",
             "@Echo Off\r\nD:\r\nCD\\DATA\r\nNOTE README.TXT \"two words\"\r\nC:\r\nCD\\MENU\r\n"
             "QUORV\r\n");
    menuStep(2, "", {}, 7);

    const auto finished = run({}, "C/menu");

    EXPECT_EQ(finished.exitCode, 7);
    EXPECT_EQ(finished.output, "\nC:\\MENU>BATCHRUN.BAT\n");
    const auto menuRun = "menu " + dir("C/menu") + " 600 256\n";
    EXPECT_EQ(notes(), menuRun + dir("D/data") + " [README.TXT] [two words]\n" + menuRun);
    EXPECT_TRUE(fs::is_empty(at("tmp"))) << "the BIOS data area is left behind";
}

TEST_F(QcommandProgram, AHangUpOrAKillIsHandedToTheProgramAndEndsTheSessionWithoutTheArea) {
    // A program of the batch file sends the session the signal while it runs, as closing the
    // window hangs up both, and waits to be handed it; neither the rest of the batch file nor
    // the next typed line runs.
    script("bin/signal", "#!/bin/sh\n"
                         "trap 'echo \"handed $1\" >> \"$NOTES\"; exit 0' \"$1\"\n"
                         "kill -s \"$1\" \"$PPID\"\n"
                         "i=0; while [ $i -lt 500 ]; do sleep 0.01; i=$((i + 1)); done\n"
                         "echo \"not handed $1\" >> \"$NOTES\"\n");
    for (const auto& [signal, number] : {std::pair{"HUP", SIGHUP}, std::pair{"TERM", SIGTERM}}) {
        fs::remove(at("steps/runs"));
        fs::remove(at("notes"));
        writeHostFile(at("C/menu/B.BAT"),
                      "@Echo Off\r\nSIGNAL " + std::string(signal) + "\r\nNOTE after\r\nQUORV\r\n");
        menuStep(1, "B\rNOTE typed\r");

        const auto finished = run({}, "C/menu");

        EXPECT_EQ(finished.exitCode, 128 + number) << signal;
        EXPECT_EQ(notes(), "menu " + dir("C/menu") + " 600 256\nhanded " + signal + "\n")
            << "run after " << signal;
        EXPECT_TRUE(fs::is_empty(at("tmp"))) << "the BIOS data area is left behind by " << signal;
    }
}

// Every other signal sent to end the session ends it too, once the menu it came during has
// ended, and the area goes with it; a crash removes the area at once.
TEST_F(QcommandProgram, AnySignalThatEndsTheSessionLeavesNoArea) {
    script("bin/signalling-menu", "#!/bin/sh\nkill -s \"$SIGNAL\" \"$PPID\"\nexit 0\n");
    const std::pair<const char*, int> signals[] = {
        {"USR1", SIGUSR1}, {"USR2", SIGUSR2}, {"ALRM", SIGALRM}, {"PIPE", SIGPIPE},
        {"ILL", SIGILL},   {"ABRT", SIGABRT}}; // crashes the sanitizers leave alone
    for (const auto& [name, number] : signals) {
        auto environment = this->environment();
        environment.push_back("QCOMMAND_MENU=" + dir("bin/signalling-menu"));
        environment.push_back("SIGNAL=" + std::string(name));
        std::erase(environment, "QCOMMAND_MENU=" + dir("bin/menu"));

        const auto finished = run({}, "C/menu", environment);

        EXPECT_EQ(finished.exitCode, 128 + number) << name;
        EXPECT_TRUE(fs::is_empty(at("tmp"))) << "the BIOS data area is left behind by " << name;
    }
}

// An environment value in a message reaches the terminal with its control bytes as escapes.
TEST_F(QcommandProgram, AStartUpMessageShowsNoControlByteOfTheEnvironment) {
    auto environment = this->environment();
    std::erase(environment, "TMPDIR=" + dir("tmp"));
    environment.push_back("TMPDIR=" + dir("none") + "\x1B[2J\x1B]0;owned\x07");

    const auto finished = run({}, "C/menu", environment);

    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_EQ(finished.output, "qcommand: cannot create a BIOS data area in " + dir("none") +
                                   "\\x1B[2J\\x1B]0;owned\\x07: No such file or directory\n");
}

TEST_F(QcommandProgram, CtrlCEndingAProgramAsksWhetherToTerminateTheBatchFile) {
    // Ctrl+C reaches the session and the program alike, as the terminal sends it; the program
    // takes it and goes on, or is ended by it.
    script("bin/ctrl-c", "#!/bin/sh\n"
                         "if [ \"$1\" = handled ]; then trap 'echo handled >> \"$NOTES\"' INT; fi\n"
                         "kill -s INT \"$PPID\"\n"
                         "kill -s INT $$\n"
                         "echo went on >> \"$NOTES\"\n");
    const std::string shown = "\nC:\\MENU>B\n", typedRun = "\nC:\\MENU>NOTE typed\n";
    const std::string question = "Terminate batch job (Y/N)? ";
    const std::string after = dir("C/menu") + " [after]\n", typed = dir("C/menu") + " [typed]\n";
    const struct {
        const char* program;
        std::optional<std::string_view> keys;
        std::string output;
        std::string notes; // after the menu's
        int exitCode;
    } cases[] = {
        {"handled", std::nullopt, shown + typedRun, "handled\nwent on\n" + after + typed, 0},
        {"ended", "n", shown + question + "n\n" + typedRun, after + typed, 0},
        {"ended", "xY", shown + question + "Y\n", "", 128 + SIGINT},
        {"ended", std::nullopt, shown + question + "\n", "", 128 + SIGINT},
    };
    for (const auto& c : cases) {
        fs::remove(at("steps/runs"));
        fs::remove(at("notes"));
        writeHostFile(at("C/menu/B.BAT"),
                      "@Echo Off\r\nCTRL-C " + std::string(c.program) + "\r\nNOTE after\r\n");
        menuStep(1, "B\rNOTE typed\r");
        keyboard(c.keys);

        const auto finished = run({}, "C/menu");

        const auto what = std::string(c.program) + " " + std::string(c.keys.value_or("(none)"));
        EXPECT_EQ(finished.output, c.output) << what;
        EXPECT_EQ(notes(), "menu " + dir("C/menu") + " 600 256\n" + c.notes) << what;
        EXPECT_EQ(finished.exitCode, c.exitCode) << what;
        EXPECT_TRUE(fs::is_empty(at("tmp"))) << what;
    }
}

TEST_F(QcommandProgram, AFailedLineWaitsForAKeyBeforeTheMenuComesBack) {
    // The launch batch file with one line in the place of the program's; the menu's second
    // run leaves nothing. What a failure printed stays above the one line that waits.
    script("bin/crash", "#!/bin/sh\nkill -s SEGV $$\n");
    const std::string prompt = "Press any key to return to the menu . . .";
    const struct {
        std::string_view line;
        std::optional<std::string_view> keys;
        std::string shown; // after the batch file's name
    } cases[] = {
        {"NOTE fine", "k", ""},
        {"CD\\NOWHERE", "k", "Invalid directory\n" + prompt + "\n"},
        {"NOSUCH", std::nullopt, "Bad command or file name\n" + prompt + "\n"},
        {"NOTE fail", "\x1b[B", "NOTE ended with exit status 3. " + prompt + "\n"},
        {"CRASH", "k", "CRASH was ended by signal 11 (Segmentation fault). " + prompt + "\n"},
        {"COPY NOSUCH.TXT X.TXT", "k",
         "File not found - NOSUCH.TXT\n        0 file(s) copied\n" + prompt + "\n"},
    };
    for (const auto& c : cases) {
        fs::remove(at("steps/runs"));
        fs::remove(at("notes"));
        menuStep(1, "BATCHRUN.BAT\r",
                 "@Echo Off\r\n" + std::string(c.line) + "\r\nC:\r\nCD\\MENU\r\nQUORV\r\n");
        keyboard(c.keys);
        auto environment = this->environment();
        if (c.line == "NOTE fail")
            environment.push_back("NOTE_EXIT=3");

        const auto finished = run({}, "C/menu", environment);

        EXPECT_EQ(finished.output, "\nC:\\MENU>BATCHRUN.BAT\n" + c.shown) << c.line;
        EXPECT_EQ(readHostFile(at("steps/runs")), "2\n") << "the menu came back after " << c.line;
    }
}

TEST_F(QcommandProgram, CtrlCEndsABatchFileThatHandsOverToItself) {
    // The menu leaves LOOP typed and Ctrl+C pressed every tenth of a second until the session
    // is gone; one pressed while the menu runs is the menu's own.
    script("bin/looping-menu",
           "#!/bin/sh\n"
           "( while kill -s INT \"$PPID\"; do sleep 0.1; done ) >/dev/null 2>&1 &\n"
           "printf '\\036\\000\\050\\000L\\000O\\000O\\000P\\000\\015\\000' |\n"
           "    dd of=\"$QUORV_BDA\" bs=1 seek=26 conv=notrunc 2>/dev/null\n");
    writeHostFile(at("C/menu/LOOP.BAT"), "LOOP\r\n");
    auto environment = this->environment();
    std::erase_if(environment,
                  [](const std::string& e) { return e.starts_with("QCOMMAND_MENU="); });
    environment.push_back("QCOMMAND_MENU=" + dir("bin/looping-menu"));

    const auto finished = run({}, "C/menu", environment);

    EXPECT_EQ(finished.exitCode, 128 + SIGINT);
    EXPECT_TRUE(fs::is_empty(at("tmp"))) << "the BIOS data area is left behind";
}

TEST_F(QcommandProgram, KeysAfterTheFirstEnterWaitForTheNextCommand) {
    menuStep(1, "NOTE 1\rNOTE 2\r");
    auto environment = this->environment();
    environment.push_back("NOTE_EXIT=3");

    const auto finished = run({}, "C/menu", environment);

    EXPECT_EQ(finished.exitCode, 3);
    EXPECT_EQ(finished.output, "\nC:\\MENU>NOTE 1\n\nC:\\MENU>NOTE 2\n");
    EXPECT_EQ(notes(), "menu " + dir("C/menu") + " 600 256\n" + dir("C/menu") + " [1]\n" +
                           dir("C/menu") + " [2]\n");
}

TEST_F(QcommandProgram, StartsTheQuorvOfItsInstallationWhenNoOtherMenuIsNamed) {
    const auto commandDir = at("install") / QUORV_COMMAND_DIR;
    fs::create_directories(commandDir);
    fs::create_directories(at("install") / QUORV_BIN_DIR);
    fs::copy_file(QCOMMAND, commandDir / "qcommand");
    fs::copy_file(at("bin/menu"), at("install") / QUORV_BIN_DIR / "quorv");
    auto environment = this->environment();
    std::erase_if(environment,
                  [](const std::string& e) { return e.starts_with("QCOMMAND_MENU="); });

    const auto finished = run({}, "C/menu", environment, (commandDir / "qcommand").string());

    EXPECT_EQ(finished.exitCode, 0);
    EXPECT_EQ(notes(), "menu " + dir("C/menu") + " 600 256\n");
}

TEST_F(QcommandProgram, ABadLineShowsWhatDosShowsAndTheBatchFileGoesOn) {
    writeHostFile(at("C/menu/BAD.BAT"),
                  "@echo off\r\nQ:\r\nCD\\NOWHERE\r\nNOSUCH\r\nBROKEN\r\nNOTE after\r\n");

    const auto finished = run({"/C", "bad"}, "C/menu");

    EXPECT_EQ(finished.output, "Invalid drive specification\nInvalid directory\n"
                               "Bad command or file name\nBad command or file name\n");
    EXPECT_EQ(notes(), dir("C/menu") + " [after]\n");
    EXPECT_EQ(finished.exitCode, 0);
}

TEST_F(QcommandProgram, OneRefusedLineEndsWithExitCodeOne) {
    for (const char* line : {"Q:", "CD \\NOWHERE", "NOSUCH x", "COPY ONE"}) {
        const auto finished = run({"/C", line}, "C/menu");
        EXPECT_EQ(finished.exitCode, 1) << line;
        EXPECT_FALSE(finished.output.empty()) << line;
    }
}

TEST_F(QcommandProgram, TheLineOfSlashCKeepsItsControlCharactersAndRefusesWhatDosCannotSay) {
    const auto tab = run({"/C", "NOTE \"a\tb\" \xC3\xA9"}, "C/menu");
    const auto wide = run({"/C", "NOTE \xE6\x97\xA5"}, "C/menu");

    EXPECT_EQ(tab.exitCode, 0);
    EXPECT_EQ(notes(), dir("C/menu") + " [a\tb] [\xC3\xA9]\n");
    EXPECT_EQ(wide.output, "Syntax error\n");
    EXPECT_EQ(wide.exitCode, 1);
}

TEST_F(QcommandProgram, EachDriveKeepsItsOwnCurrentDirectory) {
    writeHostFile(at("C/menu/WALK.BAT"), "@echo off\r\nD:\r\ncd data\r\nC:\r\nCD \\DOS\\SUB\r\n"
                                         "CD ..\r\nD:\r\nNOTE\r\nCD\r\nCD C:\r\n");

    const auto finished = run({"/C", "WALK.BAT"}, "C/menu");

    EXPECT_EQ(finished.output, "D:\\DATA\nC:\\DOS\n");
    EXPECT_EQ(notes(), dir("D/data") + "\n");
}

TEST_F(QcommandProgram, EchoOnShowsEachLineAfterThePromptButNotThoseWithAnAt) {
    writeHostFile(at("C/menu/SHOW.BAT"), "NOTE shown\r\n@NOTE hidden\r\nCD \\DOS\r\necho off\r\n"
                                         "NOTE quiet\r\necho on\r\nCD\r\n");

    const auto finished = run({"/C", "SHOW"}, "C/menu");

    EXPECT_EQ(finished.output, "\nC:\\MENU>NOTE shown\n\nC:\\MENU>CD \\DOS\n\nC:\\DOS>echo off\n"
                               "\nC:\\DOS>CD\nC:\\DOS\n");
    EXPECT_EQ(notes(), dir("C/menu") + " [shown]\n" + dir("C/menu") + " [hidden]\n" + dir("C/dos") +
                           " [quiet]\n");
}

TEST_F(QcommandProgram, ABatchFileNamingAnotherHandsOverForGood) {
    writeHostFile(at("C/menu/FIRST.BAT"), "@echo off\r\nNOTE first\r\nsecond x\r\nNOTE never\r\n");
    writeHostFile(at("C/menu/second.bat"), "NOTE second\r\n");

    const auto finished = run({"/C", "FIRST"}, "C/menu");

    EXPECT_EQ(finished.output, "");
    EXPECT_EQ(notes(), dir("C/menu") + " [first]\n" + dir("C/menu") + " [second]\n");
}

TEST_F(QcommandProgram, CopiesWithItsMessagesOrWithoutThemToNul) {
    writeHostFile(at("C/AUTOEXEC.BAT"), "PATH C:\\DOS\r\n");

    const auto quiet = run({"/C", "copy C:\\autoexec.bat C:\\autoexec.MNU>Nul"}, "C/menu");
    const auto told = run({"/C", "copy", "\\AUTOEXEC.BAT", "SAVED.TXT"}, "C/menu");

    EXPECT_EQ(quiet.output, "");
    EXPECT_EQ(readHostFile(at("C/autoexec.MNU")), "PATH C:\\DOS\r\n");
    EXPECT_EQ(told.output, "        1 file(s) copied\n");
    EXPECT_EQ(readHostFile(at("C/menu/SAVED.TXT")), "PATH C:\\DOS\r\n");
}

} // namespace
