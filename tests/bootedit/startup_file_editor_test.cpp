#include "bootedit/edit_layout.h"
#include "editor_screen.h"
#include "support/case_name.h"
#include "ui/menu_item.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bootedit::testing {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

using namespace std::string_literals;

const std::string kClosing = "  THE OLD C:\\AUTOEXEC.BAT WAS SAVED TO C:\\AUTOEXEC.MNU";

// The host files of a drive, by path below its root, with their bytes.
std::vector<std::pair<std::string, std::string>> filesOn(const EditorScreen& editor, char drive) {
    std::vector<std::pair<std::string, std::string>> files;
    const auto root = editor.dos.driveRoot(drive);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.emplace_back(entry.path().lexically_relative(root).string(),
                               dos::testing::readHostFile(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

TEST(StartupFileEditor, AnEmptyFileGivesAnEmptyTextAndIsSavedAsOneLineEnd) {
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", "");
    editor.chooseAutoexec();
    editor.check([&] {
        EXPECT_EQ(editor.activeForm(), "Edit");
        EXPECT_EQ(editor.editorText(), "");
    });
    editor.chooseUpdate();
    editor.answerBox("Enter");
    editor.answerBox("Enter");
    editor.start();
    EXPECT_EQ(editor.boxes,
              (std::vector<ShownBox>{{std::string(kUpdateTitle), "  Update C:\\autoexec.bat"},
                                     {std::string(kUpdateTitle), kClosing}}));
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.BAT"), "\r\n");
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.MNU"), "");
    EXPECT_EQ(editor.dos.shellCommandLines(),
              std::vector<std::string>{"copy C:\\autoexec.bat C:\\autoexec.MNU>Nul"});
    EXPECT_FALSE(editor.editorOpen());
    EXPECT_EQ(editor.activeForm(), "Menuwin");
    EXPECT_FALSE(editor.dos.fileExists("C:\\autoexec.$$$"));
}

struct SaveCase {
    const char* name;
    std::string file;
    std::string typed; // at the start of the text
    std::string saved;
};

// Every byte but the end-of-file mark, a lone CR and a lone LF.
std::string awkwardBytes() {
    std::string bytes;
    for (int b = 0x00; b <= 0x1F; ++b)
        if (b != 0x1A)
            bytes += static_cast<char>(b);
    for (int b = 0x7F; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    return bytes + "lone\rCR lone\nLF";
}

class SavedText : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SavedText, IsTheTextAsItCameOrWasTypedThenCrLf) {
    const SaveCase& c = GetParam();
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", c.file);
    editor.chooseAutoexec();
    editor.check([&] { EXPECT_EQ(editor.editorText(), c.file); });
    editor.type(c.typed);
    editor.chooseUpdate();
    editor.answerBox("Enter");
    editor.answerBox("Enter");
    editor.start();
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.BAT"), c.saved);
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.MNU"), c.file);
    EXPECT_FALSE(editor.editorOpen());
}

INSTANTIATE_TEST_SUITE_P(Files, SavedText,
                         ::testing::Values(SaveCase{"EndingWithALineEnd", "PATH C:\\DOS\r\n", "",
                                                    "PATH C:\\DOS\r\n\r\n"},
                                           SaveCase{"WithALineChanged", "PATH C:\\DOS\r\nSET A=1",
                                                    "REM ", "REM PATH C:\\DOS\r\nSET A=1\r\n"},
                                           SaveCase{"OfEveryAwkwardByte", awkwardBytes(), "",
                                                    awkwardBytes() + "\r\n"}),
                         ::testing::PrintToStringParamName());

struct UnreadableCase {
    const char* name;
    std::optional<std::string> file;    // none: no AUTOEXEC.BAT
    std::optional<std::int16_t> choice; // none: "Autoexec" from the menu
};

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, ClosesTheEditorAtOnceWithoutAWord) {
    const UnreadableCase& c = GetParam();
    EditorScreen editor;
    if (c.file)
        editor.dos.writeFile("C:\\AUTOEXEC.BAT", *c.file);
    editor.dos.writeFile("C:\\CONFIG.SYS", "FILES=30\r\n");
    const auto before = filesOn(editor, 'C');
    if (c.choice)
        editor.check([&] { editor.editor.open(*c.choice); });
    else
        editor.chooseAutoexec();
    editor.check([&] {
        EXPECT_FALSE(editor.editorOpen());
        EXPECT_EQ(editor.activeForm(), "Menuwin");
        EXPECT_EQ(editor.dos.freeFile(), 2) << "only the menu file is open";
    });
    editor.start();
    EXPECT_TRUE(editor.boxes.empty());
    EXPECT_EQ(filesOn(editor, 'C'), before);
    EXPECT_TRUE(editor.dos.shellCommandLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(UnreadableCase{"LongerThanTheLongestString", std::string(32768, 'x'), {}},
                      UnreadableCase{"EndingInTheEndOfFileMark", "ECHO OFF\r\n\x1a", {}},
                      UnreadableCase{"HoldingTheEndOfFileMark", "REM \x1a more\r\n", {}},
                      UnreadableCase{"Missing", std::nullopt, {}},
                      UnreadableCase{"OfChoiceZero", "ECHO OFF\r\n", 0},
                      UnreadableCase{"OfChoiceThree", "ECHO OFF\r\n", 3}),
    ::testing::PrintToStringParamName());

TEST(StartupFileEditor, TheLongestStringLoads) {
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", std::string(32767, 'x'));
    editor.chooseAutoexec();
    editor.check([&] { EXPECT_EQ(editor.editorText().size(), 32767u); });
    editor.chooseExit();
    editor.start();
}

struct BootCase {
    const char* name;
    char bootDrive;
    bool config;
    std::string file, backup, question, copyLine, closing;
};

class BootDrive : public ::testing::TestWithParam<BootCase> {};

TEST_P(BootDrive, ItsRootHoldsTheFileAndTheBackupThatReplacesTheOldOne) {
    const BootCase& c = GetParam();
    EditorScreen editor;
    editor.dos.setBootDrive(c.bootDrive);
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", "C: file");
    editor.dos.writeFile(c.file, "the old file");
    editor.dos.writeFile(c.backup, "an older backup, and longer");
    c.config ? editor.chooseConfig() : editor.chooseAutoexec();
    editor.chooseUpdate();
    editor.answerBox("Enter");
    editor.answerBox("Enter");
    editor.start();
    const std::string title(kUpdateTitle);
    EXPECT_EQ(editor.boxes, (std::vector<ShownBox>{{title, c.question}, {title, c.closing}}));
    EXPECT_EQ(editor.dos.shellCommandLines(), std::vector<std::string>{c.copyLine});
    EXPECT_EQ(editor.dos.readFile(c.file), "the old file\r\n");
    EXPECT_EQ(editor.dos.readFile(c.backup), "the old file");
    if (c.bootDrive != 'C') {
        EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.BAT"), "C: file");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drives, BootDrive,
    ::testing::Values(BootCase{"CAutoexec", 'C', false, "C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.MNU",
                               "  Update C:\\autoexec.bat",
                               "copy C:\\autoexec.bat C:\\autoexec.MNU>Nul", kClosing},
                      BootCase{"CConfig", 'C', true, "C:\\CONFIG.SYS", "C:\\CONFIG.MNU",
                               "  Update C:\\Config.sys", "copy C:\\Config.sys C:\\Config.MNU>Nul",
                               "  THE OLD C:\\CONFIG.SYS WAS SAVED TO C:\\CONFIG.MNU"},
                      BootCase{"AAutoexec", 'A', false, "A:\\AUTOEXEC.BAT", "A:\\AUTOEXEC.MNU",
                               "  Update A:\\autoexec.bat",
                               "copy A:\\autoexec.bat A:\\autoexec.MNU>Nul",
                               "  THE OLD A:\\AUTOEXEC.BAT WAS SAVED TO A:\\AUTOEXEC.MNU"}),
    ::testing::PrintToStringParamName());

TEST(StartupFileEditor, CancelWritesNothingAndExitOrEscLeaveWithoutAQuestion) {
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", "old");
    const auto before = filesOn(editor, 'C');
    editor.chooseAutoexec();
    editor.type("new ");
    editor.chooseUpdate();
    editor.answerBox("Esc");
    editor.check([&] {
        EXPECT_EQ(editor.activeForm(), "Edit");
        EXPECT_EQ(editor.editorText(), "new old");
    });
    editor.chooseExit();
    editor.check([&] { EXPECT_FALSE(editor.editorOpen()); });
    editor.chooseAutoexec();
    editor.check([&] { EXPECT_EQ(editor.editorText(), "old") << "read afresh"; });
    editor.type("changed ");
    editor.keys({"Esc"});
    editor.check([&] { EXPECT_FALSE(editor.editorOpen()); });
    editor.start();
    EXPECT_EQ(editor.boxes.size(), 1u) << "only the Update question";
    EXPECT_EQ(filesOn(editor, 'C'), before);
    EXPECT_TRUE(editor.dos.shellCommandLines().empty());
}

struct BackupFailureCase {
    const char* name;
    bool copyCarriedOut;
    std::function<void(EditorScreen&)> plant; // before the save
    std::optional<std::pair<dos::testing::Operation, int>> injected;
    std::string reason;
};

class BackupFailure : public ::testing::TestWithParam<BackupFailureCase> {};

TEST_P(BackupFailure, WritesNothingSaysWhyAndKeepsTheText) {
    const BackupFailureCase& c = GetParam();
    EditorScreen editor;
    editor.dos.setCarryOutCommandLines(c.copyCarriedOut);
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", "old");
    if (c.plant)
        c.plant(editor);
    const auto before = filesOn(editor, 'C');
    editor.chooseAutoexec();
    editor.type("new ");
    editor.chooseUpdate();
    editor.check([&] {
        if (c.injected)
            editor.dos.failNth(c.injected->first, 1, c.injected->second);
    });
    editor.answerBox("Enter");
    editor.answerBox("Enter");
    editor.check([&] {
        EXPECT_EQ(editor.activeForm(), "Edit");
        EXPECT_EQ(editor.editorText(), "new old");
    });
    editor.chooseExit();
    editor.start();
    ASSERT_EQ(editor.boxes.size(), 2u);
    EXPECT_EQ(editor.boxes[1], (ShownBox{std::string(kUpdateTitle),
                                         "  THE OLD C:\\AUTOEXEC.BAT COULD NOT BE SAVED TO "
                                         "C:\\AUTOEXEC.MNU (" +
                                             c.reason + "); NOTHING WAS WRITTEN"}));
    EXPECT_EQ(filesOn(editor, 'C'), before);
}

// A directory at the backup's name, holding a file of the start-up file's name, which COPY
// would write; `linked`: a link to such a directory.
std::function<void(EditorScreen&)> directoryAtTheBackup(bool linked) {
    return [linked](EditorScreen& editor) {
        const auto root = editor.dos.driveRoot();
        const auto directory = root / (linked ? "DOCS" : "AUTOEXEC.MNU");
        std::filesystem::create_directories(directory);
        dos::testing::writeHostFile(directory / "AUTOEXEC.BAT", "the directory's own");
        if (linked)
            std::filesystem::create_directory_symlink("DOCS", root / "AUTOEXEC.MNU");
    };
}

INSTANTIATE_TEST_SUITE_P(
    Copies, BackupFailure,
    ::testing::Values(
        BackupFailureCase{"TheCopyMakesNoBackup", false, {}, std::nullopt, "the copy was not made"},
        BackupFailureCase{"TheInterpreterCannotStart",
                          true,
                          {},
                          std::pair(dos::testing::Operation::Shell, ENOMEM),
                          "Out of memory"},
        BackupFailureCase{"TheCopyMeetsAFullDisk",
                          true,
                          {},
                          std::pair(dos::testing::Operation::Write, ENOSPC),
                          "Disk full"},
        BackupFailureCase{"TheOldBackupIsReadOnly", true,
                          [](EditorScreen& editor) {
                              editor.dos.writeFile("C:\\AUTOEXEC.MNU", "an older backup");
                              std::filesystem::permissions(editor.dos.driveRoot() / "AUTOEXEC.MNU",
                                                           std::filesystem::perms::owner_read);
                          },
                          std::nullopt, "Path/File access error"},
        BackupFailureCase{"ADirectoryStandsAtTheBackup", true, directoryAtTheBackup(false),
                          std::nullopt, "Path/File access error"},
        BackupFailureCase{"ALinkToADirectoryStandsAtTheBackup", true, directoryAtTheBackup(true),
                          std::nullopt, "Path/File access error"}),
    ::testing::PrintToStringParamName());

// The editor never writes a file it could not open again: a file at the limit saved unchanged
// would grow by its CR LF, so the save is refused; a text two bytes shorter is saved, and the
// file it makes opens. Typing past the limit rings the bell.
TEST(StartupFileEditor, NoSaveMakesAFileLongerThanTheEditorOpens) {
    EditorScreen editor;
    const std::string longest(kLongestFile, 'x');
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", longest);
    editor.chooseAutoexec();
    editor.type("y");
    editor.check([&] {
        EXPECT_EQ(editor.screen.bells(), 1);
        EXPECT_TRUE(editor.editorText() == longest);
    });
    editor.chooseUpdate();
    editor.answerBox("Enter");
    editor.check([&] { EXPECT_EQ(editor.activeForm(), "Edit"); });
    editor.keys({"Del", "Del"});
    editor.chooseUpdate();
    editor.answerBox("Enter");
    editor.answerBox("Enter");
    editor.chooseAutoexec();
    editor.check([&] {
        ASSERT_TRUE(editor.editorOpen()) << "the saved file opens";
        EXPECT_TRUE(editor.editorText() == std::string(kLongestText, 'x') + "\r\n");
    });
    editor.keys({"Esc"});
    editor.start();
    ASSERT_EQ(editor.boxes.size(), 3u);
    EXPECT_EQ(editor.boxes[0],
              (ShownBox{std::string(kUpdateTitle),
                        "  C:\\AUTOEXEC.BAT WOULD HOLD 32769 BYTES, MORE THAN THE 32767 THE EDITOR "
                        "OPENS; NOTHING WAS WRITTEN"}));
    EXPECT_EQ(editor.boxes[2].prompt, kClosing);
    EXPECT_TRUE(editor.dos.readFile("C:\\AUTOEXEC.MNU") == longest);
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.BAT").size(), kLongestFile);
}

TEST(StartupFileEditor, WithNoOldFileTheTextIsWrittenAndNoBackupClaimed) {
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", "old");
    editor.dos.writeFile("C:\\AUTOEXEC.MNU", "an older backup");
    editor.chooseAutoexec();
    editor.chooseUpdate();
    editor.check([&] { std::filesystem::remove(editor.dos.driveRoot() / "AUTOEXEC.BAT"); });
    editor.answerBox("Enter");
    editor.answerBox("Enter");
    editor.start();
    ASSERT_EQ(editor.boxes.size(), 2u);
    EXPECT_EQ(editor.boxes[1].prompt,
              "  THERE WAS NO OLD C:\\AUTOEXEC.BAT TO SAVE; THE NEW ONE WAS WRITTEN");
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.BAT"), "old\r\n");
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.MNU"), "an older backup");
    EXPECT_TRUE(editor.dos.shellCommandLines().empty());
}

TEST(StartupFileEditor, TheHelpPanelKeepsTheEditorShut) {
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", "old");
    editor.check([&] {
        editor.mainMenu.showHelpPanel();
        for (const char* command : {"AutoexecMnu", "ConfigMnu"})
            editor.toolkit.form("Menuwin").menuItem(command).choose();
        EXPECT_FALSE(editor.editorOpen());
        editor.mainMenu.closeHelpPanel();
    });
    editor.chooseAutoexec();
    editor.check([&] { EXPECT_TRUE(editor.editorOpen()); });
    editor.chooseExit();
    editor.start();
}

} // namespace
} // namespace bootedit::testing
