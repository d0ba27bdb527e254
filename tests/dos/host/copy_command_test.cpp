#include "dos/host/copy_command.h"
#include "dos/testing/temporary_directory.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace dos::host {
namespace {

namespace fs = std::filesystem;
using testing::readHostFile;
using testing::writeHostFile;

TEST(ParseCopyCommandTest, ReadsTheCopyTheSystemGives) {
    const struct {
        const char* line;
        CopyCommand command;
    } cases[] = {
        {"copy C:\\autoexec.bat C:\\autoexec.MNU>Nul",
         {"C:\\autoexec.bat", "C:\\autoexec.MNU", true}},
        {"COPY a b > nul", {"a", "b", true}},
        {"  Copy\ta   b  >NUL  ", {"a", "b", true}},
        {"copy a b", {"a", "b", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCopyCommand(c.line), c.command) << c.line;
}

TEST(ParseCopyCommandTest, RefusesAnyOtherLine) {
    for (const char* line :
         {"", "copy", "copy a", "copy a b c", "copy a b>log.txt", "copy a b>", "copy /b a b",
          "copy a /v", "xcopy a b", "copya b c", "del a", "copy a b>nul>nul", "copy a b > nul x"})
        EXPECT_FALSE(parseCopyCommand(line)) << line;
}

class CarryOutCopyTest : public ::testing::Test {
  protected:
    CarryOutCopyTest() {
        fs::create_directories(c() / "Menu");
        fs::create_directories(d());
        drives.map('C', c().string());
        drives.map('D', d().string());
        writeHostFile(c() / "AutoExec.Bat", "PATH C:\\DOS\r\n");
    }
    fs::path c() const { return tree.path() / "c"; }
    fs::path d() const { return tree.path() / "d"; }
    bool copy(const char* line) {
        return !carryOutCopy(*parseCopyCommand(line), directories, drives, messages);
    }

    testing::TemporaryDirectory tree;
    DriveMap drives;
    WorkingDirectories directories{DosPath{'C', {"Menu"}}};
    std::ostringstream messages;
};

TEST_F(CarryOutCopyTest, CopiesTheBytesAndReplacesAnOldCopy) {
    writeHostFile(c() / "autoexec.mnu", "an old backup, longer than the file");
    EXPECT_TRUE(copy("copy C:\\AUTOEXEC.BAT C:\\autoexec.MNU"));
    EXPECT_EQ(readHostFile(c() / "autoexec.mnu"), "PATH C:\\DOS\r\n");
    EXPECT_EQ(messages.str(), "        1 file(s) copied\n");
}

TEST_F(CarryOutCopyTest, ADirectoryTargetGetsTheSourcesName) {
    EXPECT_TRUE(copy("copy \\autoexec.bat D:\\>nul"));
    EXPECT_EQ(readHostFile(d() / "AutoExec.Bat"), "PATH C:\\DOS\r\n");
    EXPECT_TRUE(copy("copy ..\\autoexec.bat .>nul"));
    EXPECT_EQ(readHostFile(c() / "Menu" / "AutoExec.Bat"), "PATH C:\\DOS\r\n");
    EXPECT_EQ(messages.str(), "");
}

TEST_F(CarryOutCopyTest, FailuresAreReportedAsCopyReportsThem) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"copy C:\\NONE.BAT C:\\X.BAT", "File not found - C:\\NONE.BAT\n"},
        {"copy C:\\NODIR\\A.BAT C:\\X.BAT", "File not found - C:\\NODIR\\A.BAT\n"},
        {"copy C:\\Menu C:\\X.BAT", "File not found - C:\\Menu\n"},
        {"copy C:\\AUTOEXEC.BAT C:\\autoexec.bat", "File cannot be copied onto itself\n"},
        {"copy C:\\AUTOEXEC.BAT C:\\", "File cannot be copied onto itself\n"},
        {"copy C:\\AUTOEXEC.BAT Q:\\X.BAT", "Invalid drive specification\n"},
        {"copy C:\\AUTOEXEC.BAT C:\\NODIR\\X.BAT", "File creation error\n"},
    };
    for (const auto& c : cases) {
        messages.str("");
        EXPECT_FALSE(copy(c.line)) << c.line;
        EXPECT_EQ(messages.str(), std::string(c.message) + "        0 file(s) copied\n") << c.line;
    }
    EXPECT_EQ(readHostFile(c() / "AutoExec.Bat"), "PATH C:\\DOS\r\n");
}

// The copy is made aside and put in place: the target holds the old bytes or the new ones,
// the source's permission bits, and is a file of its own, whatever stood at its name.
TEST_F(CarryOutCopyTest, TheTargetIsReplacedWholeWithTheSourcesBits) {
    fs::permissions(c() / "AutoExec.Bat", fs::perms::owner_read | fs::perms::owner_write);
    writeHostFile(c() / "ELSEWHERE.TXT", "kept");
    fs::create_symlink("ELSEWHERE.TXT", c() / "LINKED.MNU");
    EXPECT_TRUE(copy("copy C:\\AUTOEXEC.BAT C:\\LINKED.MNU>Nul"));
    EXPECT_FALSE(fs::is_symlink(c() / "LINKED.MNU"));
    EXPECT_EQ(readHostFile(c() / "LINKED.MNU"), "PATH C:\\DOS\r\n");
    EXPECT_EQ(fs::status(c() / "LINKED.MNU").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readHostFile(c() / "ELSEWHERE.TXT"), "kept");

    writeHostFile(c() / "OLD.MNU", "old");
    for (const Operation failing : {Operation::Open, Operation::Write, Operation::Close}) {
        const auto failure =
            carryOutCopy(*parseCopyCommand("copy \\AUTOEXEC.BAT \\OLD.MNU>Nul"), directories,
                         drives, messages, [&](Operation o) { return o == failing ? ENOSPC : 0; });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, text::ErrorCode::DiskFull);
        EXPECT_EQ(readHostFile(c() / "OLD.MNU"), "old");
    }
    fs::permissions(c() / "OLD.MNU", fs::perms::owner_read);
    const auto readOnly = carryOutCopy(*parseCopyCommand("copy \\AUTOEXEC.BAT \\OLD.MNU"),
                                       directories, drives, messages);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->code, text::ErrorCode::PathFileAccessError);
    EXPECT_EQ(readHostFile(c() / "OLD.MNU"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(c()), fs::directory_iterator()), 5)
        << "no work file left: Menu, AutoExec.Bat, ELSEWHERE.TXT, LINKED.MNU, OLD.MNU";
}

// A new target is the work file itself, made at the name: a umask that leaves a new file
// read-only does not make it one that refuses to be replaced.
TEST_F(CarryOutCopyTest, ACopyToANewTargetIsMadeWhateverTheUmask) {
    const testing::ScopedUmask umask(0277);
    EXPECT_TRUE(copy("copy C:\\AUTOEXEC.BAT C:\\NEW.MNU>Nul"));
    EXPECT_EQ(readHostFile(c() / "NEW.MNU"), "PATH C:\\DOS\r\n");
}

TEST_F(CarryOutCopyTest, NoSourceIsReadThroughALinkThatLeavesTheDrive) {
    writeHostFile(tree.path() / "secret", "outside");
    fs::create_symlink(tree.path() / "secret", c() / "AWAY.BAT");
    EXPECT_FALSE(copy("copy C:\\AWAY.BAT C:\\AWAY.MNU"));
    EXPECT_EQ(messages.str(), "Access denied\n        0 file(s) copied\n");
    EXPECT_FALSE(fs::exists(c() / "AWAY.MNU"));
}

TEST_F(CarryOutCopyTest, DiscardedMessagesAreNotWritten) {
    EXPECT_FALSE(copy("copy NONE.BAT X.BAT>Nul"));
    EXPECT_EQ(messages.str(), "");
}

} // namespace
} // namespace dos::host
