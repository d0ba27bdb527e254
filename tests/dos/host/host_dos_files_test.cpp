#include "dos/testing/test_dos.h"
#include "support/error_of.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>

namespace dos::host {
namespace {

namespace fs = std::filesystem;
using testing::TestDos;
using text::ErrorCode;
using text::testing::errorOf;

class FileNumbersTest : public ::testing::Test {
  protected:
    TestDos dos;
};

TEST_F(FileNumbersTest, FreeFileIsTheLowestNumberNotInUse) {
    EXPECT_EQ(dos.freeFile(), 1);
    dos.openOutput(1, "A.TXT");
    dos.openRandom(2, "B.DAT", 150);
    dos.openOutput(4, "D.TXT");
    EXPECT_EQ(dos.freeFile(), 3);
    dos.close(1);
    EXPECT_EQ(dos.freeFile(), 1);
    dos.closeAll();
    EXPECT_EQ(dos.freeFile(), 1);
    EXPECT_EQ(errorOf([&] { dos.length(2); }), ErrorCode::BadFileNameOrNumber);
}

TEST_F(FileNumbersTest, AllTwoHundredFiftyFiveInUseIsTooManyFiles) {
    for (int fileNo = 1; fileNo <= 255; ++fileNo)
        dos.openRandom(fileNo, "SHARED.DAT", 1);
    EXPECT_EQ(errorOf([&] { dos.freeFile(); }), ErrorCode::TooManyFiles);
}

TEST_F(FileNumbersTest, NumbersOutsideTheRangeOrNotOpenAreBad) {
    for (const int fileNo : {0, 256, -1})
        EXPECT_EQ(errorOf([&] { dos.openOutput(fileNo, "X.TXT"); }),
                  ErrorCode::BadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { dos.printLine(5, "x"); }), ErrorCode::BadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { dos.endOfFile(5); }), ErrorCode::BadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { dos.close(5); }), std::nullopt) << "CLOSE of a free number";
    EXPECT_EQ(errorOf([&] { dos.close(256); }), ErrorCode::BadFileNameOrNumber);
}

TEST_F(FileNumbersTest, ANumberInUseIsAlreadyOpen) {
    dos.openOutput(1, "A.TXT");
    EXPECT_EQ(errorOf([&] { dos.openRandom(1, "B.DAT", 150); }), ErrorCode::FileAlreadyOpen);
    EXPECT_FALSE(dos.fileExists("B.DAT")) << "nothing is opened under a refused number";
}

TEST_F(FileNumbersTest, AFileOpenInAnotherModeIsABadFileMode) {
    std::array<std::uint8_t, 150> record{};
    dos.openOutput(1, "A.TXT");
    dos.openRandom(2, "B.DAT", 150);
    EXPECT_EQ(errorOf([&] { dos.getRecord(1, 1, record); }), ErrorCode::BadFileMode);
    EXPECT_EQ(errorOf([&] { dos.input(1, 1); }), ErrorCode::BadFileMode);
    EXPECT_EQ(errorOf([&] { dos.printLine(2, "x"); }), ErrorCode::BadFileMode);
    EXPECT_EQ(errorOf([&] { dos.endOfFile(1); }), ErrorCode::BadFileMode);
}

TEST_F(FileNumbersTest, AFailedCloseStillFreesTheNumber) {
    dos.openOutput(1, "A.TXT");
    dos.failNth(Operation::Close, 1, EIO);
    EXPECT_EQ(errorOf([&] { dos.close(1); }), ErrorCode::DeviceIoError);
    EXPECT_EQ(dos.freeFile(), 1);
}

class TextFilesTest : public ::testing::Test {
  protected:
    TestDos dos;
};

TEST_F(TextFilesTest, LinesEndWithCarriageReturnAndLineFeed) {
    dos.writeFile("BATCHRUN.BAT", "an older and longer file");
    dos.openOutput(1, "BATCHRUN.$$$");
    dos.printLine(1, "@Echo Off");
    dos.printLine(1, "");
    dos.print(1, "raw\n");
    dos.replace(1, "BATCHRUN.BAT");
    EXPECT_EQ(dos.readFile("BATCHRUN.BAT"), "@Echo Off\r\n\r\nraw\n");
    EXPECT_EQ(dos.freeFile(), 1);
}

TEST_F(TextFilesTest, AFailedPrintLeavesTheLinesBeforeIt) {
    dos.openOutput(1, "OUT.$$$");
    dos.printLine(1, "one");
    dos.failNth(Operation::Write, 1, ENOSPC);
    EXPECT_EQ(errorOf([&] { dos.printLine(1, "two"); }), ErrorCode::DiskFull);
    dos.replace(1, "OUT.TXT");
    EXPECT_EQ(dos.readFile("OUT.TXT"), "one\r\n");
}

// Whatever stands at a work file's name stays as it was; the work file is made beside it and,
// unless it is put in place, removed at the close.
TEST_F(TextFilesTest, AWorkFileIsNewAndGoesAwayUnlessPutInPlace) {
    dos.writeFile("OUT.$$$", "the user's own file");
    dos.openOutput(1, "OUT.$$$");
    dos.print(1, "work");
    EXPECT_EQ(dos.readFile("OUT.$$$"), "the user's own file");
    const auto beside = [&] {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dos.driveRoot()))
            files += entry.path().filename().string().starts_with("OUT.$$$.");
        return files;
    };
    EXPECT_EQ(beside(), 1);
    dos.close(1);
    EXPECT_EQ(beside(), 0);
    dos.openRandomWork(1, "NEW.$$$", 2);
    dos.closeAll();
    EXPECT_FALSE(dos.fileExists("NEW.$$$"));
    EXPECT_EQ(dos.readFile("OUT.$$$"), "the user's own file");
}

// A work file opened at the name it is put in place of, where nothing stood, is neither a
// file open under another number nor a read-only one, whatever the umask made it.
TEST_F(TextFilesTest, AWorkFileMadeAtItsOwnTargetIsPutInPlace) {
    const testing::ScopedUmask umask(0277);
    dos.openOutput(1, "NEW.TXT");
    dos.print(1, "new");
    dos.replace(1, "NEW.TXT");
    EXPECT_EQ(dos.readFile("NEW.TXT"), "new");
    EXPECT_EQ(dos.freeFile(), 1);
}

TEST_F(TextFilesTest, InputReadsTheCountAsked) {
    dos.writeFile("\\AUTOEXEC.BAT", "PATH C:\\DOS\r\nPROMPT $P$G\r\n");
    dos.openInput(1, "C:\\autoexec.bat");
    EXPECT_EQ(dos.length(1), 26);
    EXPECT_FALSE(dos.endOfFile(1));
    EXPECT_EQ(dos.input(1, 13), "PATH C:\\DOS\r\n");
    EXPECT_EQ(dos.input(1, 13), "PROMPT $P$G\r\n");
    EXPECT_TRUE(dos.endOfFile(1));
    EXPECT_EQ(dos.input(1, 0), "");
}

TEST_F(TextFilesTest, InputPastTheEndOrAnEndOfFileMarkFails) {
    const struct {
        std::string contents;
        std::int64_t count;
        ErrorCode error;
    } cases[] = {
        {"short", 6, ErrorCode::InputPastEndOfFile},
        {"ends with\x1A", 10, ErrorCode::InputPastEndOfFile},
        {"\x1A", 1, ErrorCode::InputPastEndOfFile},
        {"in\x1Athe middle", 13, ErrorCode::InputPastEndOfFile},
        {"", 32768, ErrorCode::Overflow},
    };
    for (const auto& c : cases) {
        dos.writeFile("IN.TXT", c.contents);
        dos.openInput(1, "IN.TXT");
        EXPECT_EQ(errorOf([&] { dos.input(1, c.count); }), c.error) << c.contents;
        dos.close(1);
    }
    dos.writeFile("MARKED.TXT", "\x1Arest");
    dos.openInput(1, "MARKED.TXT");
    EXPECT_TRUE(dos.endOfFile(1)) << "the mark ends the file";
}

TEST_F(TextFilesTest, TheLongestStringCanBeRead) {
    dos.writeFile("BIG.TXT", std::string(32767, 'x'));
    dos.openInput(1, "BIG.TXT");
    EXPECT_EQ(dos.input(1, dos.length(1)).size(), 32767u);
}

TEST_F(TextFilesTest, OpeningAMissingFileForInputIsFileNotFound) {
    EXPECT_EQ(errorOf([&] { dos.openInput(1, "NONE.TXT"); }), ErrorCode::FileNotFound);
    EXPECT_EQ(errorOf([&] { dos.openInput(1, "\\NODIR\\NONE.TXT"); }), ErrorCode::PathNotFound);
    EXPECT_EQ(errorOf([&] { dos.openInput(1, "Q:\\NONE.TXT"); }), ErrorCode::PathNotFound);
    EXPECT_EQ(dos.freeFile(), 1);
}

TEST_F(TextFilesTest, ADirectoryIsNoFile) {
    dos.setCurrentDirectory("C:\\MENU");
    dos.setCurrentDirectory("C:\\");
    EXPECT_EQ(errorOf([&] { dos.openInput(1, "MENU"); }), ErrorCode::PathFileAccessError);
    EXPECT_EQ(errorOf([&] { dos.openRandom(1, "MENU", 150); }), ErrorCode::PathFileAccessError);
    EXPECT_TRUE(dos.directoryExists("MENU"));
    EXPECT_FALSE(dos.directoryExists("NONE"));
    EXPECT_FALSE(dos.directoryExists("\\NODIR\\MENU"));
}

class DirectoryEntriesTest : public ::testing::Test {
  protected:
    DirectoryEntriesTest() { dos.setCurrentDirectory("C:\\MENU"); }
    TestDos dos;
};

TEST_F(DirectoryEntriesTest, NormalFileExistsForFilesOnly) {
    dos.writeFile("batchrun.bat", "");
    dos.setCurrentDirectory("C:\\MENU\\SUB");
    dos.setCurrentDirectory("C:\\MENU");
    EXPECT_TRUE(dos.normalFileExists("BATCHRUN.BAT"));
    EXPECT_TRUE(dos.normalFileExists("C:\\menu\\Batchrun.Bat"));
    EXPECT_FALSE(dos.normalFileExists("SUB"));
    EXPECT_FALSE(dos.normalFileExists("OTHER.BAT"));
    EXPECT_FALSE(dos.normalFileExists("C:\\NODIR\\BATCHRUN.BAT"));
    EXPECT_EQ(errorOf([&] { dos.normalFileExists("BATCH*.BAT"); }), ErrorCode::BadFileName);
}

TEST_F(DirectoryEntriesTest, KillDeletesAFile) {
    dos.writeFile("Batchrun.bat", "");
    dos.kill("BATCHRUN.BAT");
    EXPECT_FALSE(dos.fileExists("Batchrun.bat"));
    EXPECT_EQ(errorOf([&] { dos.kill("BATCHRUN.BAT"); }), ErrorCode::FileNotFound);
    EXPECT_EQ(errorOf([&] { dos.kill("\\NODIR\\X"); }), ErrorCode::PathNotFound);
    EXPECT_EQ(errorOf([&] { dos.kill("C:\\MENU"); }), ErrorCode::FileNotFound);
}

TEST_F(DirectoryEntriesTest, AReadOnlyFileIsNotDeleted) {
    dos.writeFile("BATCHRUN.BAT", "kept");
    const auto file = dos.driveRoot() / "MENU" / "BATCHRUN.BAT";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    EXPECT_EQ(errorOf([&] { dos.kill("BATCHRUN.BAT"); }), ErrorCode::PathFileAccessError);
    EXPECT_EQ(dos.readFile("BATCHRUN.BAT"), "kept");
}

// Symbolic links inside drive C: to a file or directory beside the drive, and to one inside.
class SymbolicLinksTest : public DirectoryEntriesTest {
  protected:
    SymbolicLinksTest() {
        fs::create_directories(outside() / "dir");
        testing::writeHostFile(outside() / "existing", "outside");
        testing::writeHostFile(menu() / "INSIDE.DAT", "inside");
        fs::create_symlink(outside() / "missing", menu() / "DANGLING.BAT");
        fs::create_symlink("../../outside/existing", menu() / "OUTSIDE.DAT");
        fs::create_symlink(outside() / "dir", menu() / "ELSEWHERE");
        fs::create_symlink("INSIDE.DAT", menu() / "NEAR.DAT");
        fs::create_symlink(menu() / "INSIDE.DAT", menu() / "ABSOLUTE.DAT");
    }
    std::filesystem::path outside() const { return dos.driveRoot().parent_path() / "outside"; }
    std::filesystem::path menu() const { return dos.driveRoot() / "MENU"; }
    // What lies outside the drive: each file's name and contents, in name order.
    std::map<std::string, std::string> outsideFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(outside()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = testing::readHostFile(entry.path());
        return files;
    }
    using Files = std::map<std::string, std::string>;
};

TEST_F(SymbolicLinksTest, NothingIsReadCreatedOrWrittenThroughALinkThatLeavesTheDrive) {
    for (const auto name : {"DANGLING.BAT", "OUTSIDE.DAT"}) {
        EXPECT_EQ(errorOf([&] { dos.openRandom(1, name, 150); }), ErrorCode::PathFileAccessError)
            << name;
        dos.openOutput(1, name); // beside the link
        dos.print(1, "new");
        dos.replace(1, name); // in the link's place
        EXPECT_FALSE(std::filesystem::is_symlink(menu() / name));
        EXPECT_EQ(dos.readFile(name), "new");
    }
    EXPECT_EQ(errorOf([&] { dos.openOutput(1, "ELSEWHERE\\NEW.DAT"); }),
              ErrorCode::PathFileAccessError);
    fs::create_symlink(outside() / "existing", menu() / "AWAY.BAT");
    EXPECT_EQ(errorOf([&] { dos.openInput(1, "AWAY.BAT"); }), ErrorCode::PathFileAccessError);
    // A rename or a deletion changes the entry itself, which is the link's own business, but
    // not through a directory that leaves the drive.
    EXPECT_EQ(errorOf([&] { dos.rename("INSIDE.DAT", "ELSEWHERE\\NEW.DAT"); }),
              ErrorCode::PathFileAccessError);
    testing::writeHostFile(outside() / "dir" / "OLD.DAT", "old");
    EXPECT_EQ(errorOf([&] { dos.kill("ELSEWHERE\\OLD.DAT"); }), ErrorCode::PathFileAccessError);
    dos.setCarryOutCommandLines(true);
    EXPECT_EQ(errorOf([&] { dos.runShell("copy AWAY.BAT COPY.BAT>Nul"); }),
              ErrorCode::PathFileAccessError);
    EXPECT_EQ(outsideFiles(), (Files{{"OLD.DAT", "old"}, {"existing", "outside"}}));
    EXPECT_EQ(dos.freeFile(), 1);
}

TEST_F(SymbolicLinksTest, ALinkOnTheDriveIsReadThroughButNeverWrittenThrough) {
    EXPECT_EQ(errorOf([&] { dos.openRandom(1, "NEAR.DAT", 2); }), ErrorCode::PathFileAccessError);
    dos.openInput(1, "ABSOLUTE.DAT");
    EXPECT_EQ(dos.input(1, dos.length(1)), "inside");
    dos.close(1);
    dos.openOutput(1, "WORK.$$$");
    dos.print(1, "replaced");
    dos.replace(1, "NEAR.DAT");
    EXPECT_FALSE(fs::is_symlink(menu() / "NEAR.DAT"));
    EXPECT_EQ(dos.readFile("NEAR.DAT"), "replaced");
    EXPECT_EQ(dos.readFile("INSIDE.DAT"), "inside") << "the link's target keeps its bytes";
    dos.kill("OUTSIDE.DAT");
    EXPECT_FALSE(fs::is_symlink(menu() / "OUTSIDE.DAT"));
    EXPECT_EQ(outsideFiles(), (Files{{"existing", "outside"}}));
}

// What an open file refuses, a kill or a rename, a link to it may have: it acts on the link.
TEST_F(SymbolicLinksTest, ALinkToAnOpenFileMayBeKilledOrRenamed) {
    dos.openInput(1, "ABSOLUTE.DAT");
    dos.rename("NEAR.DAT", "NEARER.DAT");
    dos.kill("ABSOLUTE.DAT");
    EXPECT_EQ(dos.input(1, dos.length(1)), "inside");
    EXPECT_EQ(errorOf([&] { dos.kill("INSIDE.DAT"); }), ErrorCode::FileAlreadyOpen);
    EXPECT_TRUE(fs::is_symlink(menu() / "NEARER.DAT"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(menu() / "ABSOLUTE.DAT")));
}

// A record file is written in place, so it is opened only as a plain file of one name.
TEST_F(SymbolicLinksTest, ARecordFileWithOtherNamesOrOfAnotherKindIsRefused) {
    fs::create_hard_link(menu() / "INSIDE.DAT", menu() / "HARD.DAT");
    ASSERT_EQ(::mkfifo((menu() / "FIFO.DAT").c_str(), 0600), 0);
    for (const auto name : {"HARD.DAT", "FIFO.DAT"})
        EXPECT_EQ(errorOf([&] { dos.openRandom(1, name, 2); }), ErrorCode::PathFileAccessError)
            << name;
    EXPECT_EQ(errorOf([&] { dos.openInput(1, "FIFO.DAT"); }), ErrorCode::PathFileAccessError);
    fs::permissions(menu() / "INSIDE.DAT", fs::perms::owner_read);
    fs::remove(menu() / "HARD.DAT");
    dos.openRandom(1, "INSIDE.DAT", 2);
    const std::uint8_t record[2] = {'x', 'y'};
    EXPECT_EQ(errorOf([&] { dos.putRecord(1, 1, record); }), ErrorCode::PermissionDenied)
        << "read-only, whoever asks";
    dos.close(1);
    EXPECT_EQ(dos.readFile("INSIDE.DAT"), "inside");
}

TEST_F(DirectoryEntriesTest, RenameMovesAFileUnderTheNameAsWritten) {
    dos.writeFile("NewFile.Dat", "records");
    dos.rename("C:\\MENU\\NEWFILE.DAT", "C:\\MENU\\MNUCNF.DAT");
    EXPECT_EQ(dos.readFile("MNUCNF.DAT"), "records");
    EXPECT_TRUE(std::filesystem::exists(dos.driveRoot() / "MENU" / "MNUCNF.DAT"));
    EXPECT_FALSE(dos.fileExists("NewFile.Dat"));
}

TEST_F(DirectoryEntriesTest, RenameRefusesAnExistingTargetOrAMissingSource) {
    dos.writeFile("A.DAT", "a");
    dos.writeFile("b.dat", "b");
    EXPECT_EQ(errorOf([&] { dos.rename("A.DAT", "B.DAT"); }), ErrorCode::FileAlreadyExists);
    EXPECT_EQ(dos.readFile("b.dat"), "b");
    EXPECT_EQ(errorOf([&] { dos.rename("NONE.DAT", "C.DAT"); }), ErrorCode::FileNotFound);
}

TEST_F(DirectoryEntriesTest, ReplacePutsTheWorkFileInPlaceWithThePermissionBitsItReplaces) {
    dos.writeFile("AUTOEXEC.BAT", "old text");
    const auto file = dos.driveRoot() / "MENU" / "AUTOEXEC.BAT";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    dos.openOutput(1, "C:\\MENU\\autoexec.$$$");
    dos.print(1, "new text");
    dos.replace(1, "autoexec.bat");
    EXPECT_EQ(testing::readHostFile(file), "new text");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(dos.fileExists("AUTOEXEC.$$$"));

    dos.openRandomWork(1, "CONFIG.$$$", 7);
    const std::string_view created = "created";
    dos.putRecord(1, 1, std::span(reinterpret_cast<const std::uint8_t*>(created.data()), 7));
    dos.replace(1, "Config.sys");
    EXPECT_EQ(testing::readHostFile(dos.driveRoot() / "MENU" / "Config.sys"), "created");
}

TEST_F(DirectoryEntriesTest, ReplaceRefusalsAndInjectedFailuresChangeNothing) {
    dos.writeFile("KEPT.BAT", "old");
    dos.writeFile("READONLY.BAT", "old");
    fs::create_directories(dos.driveRoot() / "MENU" / "DIR.BAT");
    ASSERT_EQ(::mkfifo((dos.driveRoot() / "MENU" / "FIFO.BAT").c_str(), 0600), 0);
    fs::permissions(dos.driveRoot() / "MENU" / "READONLY.BAT", fs::perms::owner_read);
    dos.openOutput(1, "WORK.$$$");
    dos.print(1, "new");
    for (const auto name : {"READONLY.BAT", "DIR.BAT", "FIFO.BAT"})
        EXPECT_EQ(errorOf([&] { dos.replace(1, name); }), ErrorCode::PathFileAccessError) << name;
    dos.openInput(2, "KEPT.BAT");
    EXPECT_EQ(errorOf([&] { dos.replace(1, "KEPT.BAT"); }), ErrorCode::FileAlreadyOpen);
    dos.close(2);
    dos.failNth(Operation::Replace, 1, ENOSPC);
    EXPECT_EQ(errorOf([&] { dos.replace(1, "KEPT.BAT"); }), ErrorCode::DiskFull);
    EXPECT_EQ(dos.readFile("KEPT.BAT"), "old");
    EXPECT_EQ(dos.readFile("READONLY.BAT"), "old");
    EXPECT_EQ(dos.readFile("WORK.$$$"), "new") << "still open, not in place";
    dos.openInput(2, "KEPT.BAT");
    EXPECT_EQ(errorOf([&] { dos.replace(2, "X.BAT"); }), ErrorCode::BadFileMode)
        << "only a work file is put in place";
    dos.closeAll();
    EXPECT_FALSE(dos.fileExists("WORK.$$$"));
}

TEST_F(DirectoryEntriesTest, AnOpenFileCannotBeKilledOrRenamed) {
    dos.openRandom(1, "MNUCNF.DAT", 150);
    EXPECT_EQ(errorOf([&] { dos.kill("mnucnf.dat"); }), ErrorCode::FileAlreadyOpen);
    EXPECT_EQ(errorOf([&] { dos.rename("MNUCNF.DAT", "X.DAT"); }), ErrorCode::FileAlreadyOpen);
    dos.close(1);
    dos.kill("MNUCNF.DAT");
}

TEST_F(DirectoryEntriesTest, InjectedFailuresOfKillAndRenameChangeNothing) {
    dos.writeFile("A.DAT", "a");
    dos.failNth(Operation::Kill, 1, EROFS);
    EXPECT_EQ(errorOf([&] { dos.kill("A.DAT"); }), ErrorCode::PermissionDenied);
    dos.failNth(Operation::Rename, 1, EACCES);
    EXPECT_EQ(errorOf([&] { dos.rename("A.DAT", "B.DAT"); }), ErrorCode::PermissionDenied);
    EXPECT_EQ(dos.readFile("A.DAT"), "a");
    EXPECT_FALSE(dos.fileExists("B.DAT"));
}

} // namespace
} // namespace dos::host
