#include "dos/testing/test_dos.h"
#include "support/error_of.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace dos::testing {
namespace {

using text::ErrorCode;
using text::testing::errorOf;

TEST(TestDosTest, FailsTheNthOperationOfAKindFromNowOn) {
    TestDos dos;
    dos.openOutput(1, "A.$$$");
    dos.failNth(Operation::Write, 3, ENOSPC);
    dos.failNth(Operation::Open, 1, EMFILE);
    dos.printLine(1, "one");
    dos.printLine(1, "two");
    EXPECT_EQ(dos.pendingFailures(), 2);
    EXPECT_EQ(errorOf([&] { dos.printLine(1, "three"); }), ErrorCode::DiskFull);
    EXPECT_EQ(errorOf([&] { dos.printLine(1, "four"); }), std::nullopt);
    EXPECT_EQ(errorOf([&] { dos.openInput(2, "A.$$$"); }), ErrorCode::TooManyFiles);
    EXPECT_EQ(errorOf([&] { dos.openInput(2, "A.$$$"); }), std::nullopt);
    EXPECT_EQ(dos.pendingFailures(), 0);
    dos.replace(1, "A.TXT");
    dos.closeAll();
    EXPECT_EQ(dos.readFile("A.TXT"), "one\r\ntwo\r\nfour\r\n");
}

TEST(TestDosTest, RecordsTheMachineInsteadOfUsingIt) {
    TestDos dos;
    dos.beep();
    dos.beep();
    dos.runShell();
    dos.runShell("copy C:\\autoexec.bat C:\\autoexec.MNU>Nul");
    EXPECT_EQ(dos.beeps(), 2);
    EXPECT_EQ(dos.interactiveShells(), 1);
    EXPECT_EQ(dos.shellCommandLines(),
              std::vector<std::string>{"copy C:\\autoexec.bat C:\\autoexec.MNU>Nul"});
    EXPECT_FALSE(dos.fileExists("C:\\autoexec.MNU"));
    EXPECT_EQ(dos.date(), "06-15-1994");
    dos.setDate("12-31-1999");
    EXPECT_EQ(dos.date(), "12-31-1999");
    dos.failNth(Operation::Shell, 1, ENOMEM);
    EXPECT_EQ(errorOf([&] { dos.runShell(); }), ErrorCode::OutOfMemory);
}

TEST(TestDosTest, CanCarryOutTheCopyLine) {
    TestDos dos;
    dos.writeFile("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    dos.setCarryOutCommandLines(true);
    dos.runShell("copy C:\\autoexec.bat C:\\autoexec.MNU>Nul");
    EXPECT_EQ(dos.readFile("C:\\AUTOEXEC.MNU"), "PATH C:\\DOS\r\n");
    EXPECT_EQ(dos.consoleOutput(), "");
}

TEST(TestDosTest, TheCarriedOutCopyFailsAsCopyReportsItWhenItsTargetIsMadeToFail) {
    TestDos dos;
    dos.writeFile("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    dos.setCarryOutCommandLines(true);
    dos.failNth(Operation::Open, 1, EROFS);
    dos.failNth(Operation::Write, 1, ENOSPC);
    dos.failNth(Operation::Close, 1, EIO);
    for (const ErrorCode raised :
         {ErrorCode::PermissionDenied, ErrorCode::DiskFull, ErrorCode::DeviceIoError})
        EXPECT_EQ(errorOf([&] { dos.runShell("copy C:\\autoexec.bat C:\\autoexec.MNU"); }), raised);
    EXPECT_FALSE(dos.fileExists("C:\\AUTOEXEC.MNU"));
    EXPECT_EQ(dos.consoleOutput(), "File creation error\n        0 file(s) copied\n"
                                   "Insufficient disk space\n        0 file(s) copied\n"
                                   "File creation error\n        0 file(s) copied\n");
    EXPECT_EQ(dos.pendingFailures(), 0);
}

TEST(TestDosTest, DrivesCurrentDirectoryAndBootDrive) {
    TestDos dos("CA");
    EXPECT_EQ(dos.currentDirectory(), "C:\\");
    dos.setCurrentDirectory("C:\\TOOLS\\MENU");
    EXPECT_EQ(dos.currentDirectory(), "C:\\TOOLS\\MENU");
    EXPECT_TRUE(std::filesystem::is_directory(dos.driveRoot('C') / "TOOLS" / "MENU"));
    dos.writeFile("A:\\autoexec.bat", "x");
    EXPECT_TRUE(std::filesystem::exists(dos.driveRoot('A') / "autoexec.bat"));
    EXPECT_EQ(errorOf([&] { dos.openInput(1, "D:\\X"); }), ErrorCode::PathNotFound);
    EXPECT_EQ(dos.bootDrive(), 3);
    dos.setBootDrive('A');
    EXPECT_EQ(dos.bootDrive(), 1);
}

TEST(TestDosTest, KeepsTheBiosDataAreaInMemory) {
    TestDos dos;
    dos.poke(0, 0x41C, 0x38);
    EXPECT_EQ(dos.biosImage()[0x1C], 0x38);
    EXPECT_EQ(dos.biosImage()[0x1A], 0x1E);
}

} // namespace
} // namespace dos::testing
