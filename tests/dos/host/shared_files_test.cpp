// A record file shared with another program: the lock waits for the other's, shows what the
// other wrote, follows a file the other put in its place, and lets this program replace the
// file it holds locked.
#include "dos/testing/test_dos.h"
#include "support/error_of.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dos::host {
namespace {

namespace fs = std::filesystem;
using testing::TestDos;
using text::ErrorCode;
using text::testing::errorOf;

constexpr int kLength = 4;

std::string recordAt(Dos& dos, int fileNo, std::int32_t recordNo) {
    std::string record(kLength, '\0');
    dos.getRecord(fileNo, recordNo,
                  std::span(reinterpret_cast<std::uint8_t*>(record.data()), kLength));
    return record;
}

void putRecord(Dos& dos, int fileNo, std::int32_t recordNo, std::string record) {
    dos.putRecord(fileNo, recordNo,
                  std::span(reinterpret_cast<const std::uint8_t*>(record.data()), kLength));
}

class SharedFilesTest : public ::testing::Test {
  protected:
    SharedFilesTest() {
        dos.writeFile("SHARED.DAT", "old1");
        dos.openRandom(1, "SHARED.DAT", kLength);
    }
    fs::path hostFile(const char* name) const { return dos.driveRoot() / name; }

    TestDos dos;
};

TEST_F(SharedFilesTest, TheLockWaitsForTheOtherProgramsAndShowsWhatItWrote) {
    EXPECT_EQ(recordAt(dos, 1, 1), "old1"); // in the read-ahead now
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // The other program: holds the lock while it rewrites record 1 and adds record 2.
        const int fd = ::open(hostFile("SHARED.DAT").c_str(), O_RDWR);
        ::flock(fd, LOCK_EX);
        [[maybe_unused]] const auto wrote = ::write(told[1], "l", 1);
        ::usleep(100'000);
        [[maybe_unused]] const auto put = ::pwrite(fd, "new1new2", 8, 0);
        std::_Exit(0); // gives the lock up
    }
    char byte = 0;
    ASSERT_EQ(::read(told[0], &byte, 1), 1);
    dos.lock(1);
    EXPECT_EQ(dos.length(1), 8);
    EXPECT_EQ(recordAt(dos, 1, 1), "new1");
    EXPECT_EQ(recordAt(dos, 1, 2), "new2");
    dos.unlock(1);
    ::waitpid(other, nullptr, 0);
}

TEST_F(SharedFilesTest, TheLockMovesTheNumberToAFileThatTookTheNamesPlace) {
    dos::testing::writeHostFile(hostFile("OTHER.$$$"), "rep1");
    fs::rename(hostFile("OTHER.$$$"), hostFile("SHARED.DAT"));
    EXPECT_EQ(recordAt(dos, 1, 1), "old1"); // the number still has the file it opened
    dos.lock(1);
    EXPECT_EQ(recordAt(dos, 1, 1), "rep1");
    putRecord(dos, 1, 2, "add2");
    dos.unlock(1);
    EXPECT_EQ(dos.readFile("SHARED.DAT"), "rep1add2");
}

TEST_F(SharedFilesTest, OnlyAFileHeldLockedMayBeReplacedWhileOpen) {
    dos.writeFile("WORK.$$$", "new1");
    EXPECT_EQ(errorOf([&] { dos.replace("WORK.$$$", "SHARED.DAT"); }), ErrorCode::FileAlreadyOpen);
    dos.lock(1);
    dos.replace("WORK.$$$", "SHARED.DAT");
    EXPECT_EQ(recordAt(dos, 1, 1), "old1") << "the number keeps the old file until closed";
    dos.close(1);
    EXPECT_EQ(dos.readFile("SHARED.DAT"), "new1");
    dos.unlock(1); // nothing is open under it: nothing happens
}

TEST_F(SharedFilesTest, AnInjectedFailureOfTheLockLeavesItUnlocked) {
    dos.failNth(Operation::Lock, 1, EIO);
    EXPECT_EQ(errorOf([&] { dos.lock(1); }), ErrorCode::DeviceIoError);
    const int fd = ::open(hostFile("SHARED.DAT").c_str(), O_RDONLY);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "locked all the same";
    ::close(fd);
}

} // namespace
} // namespace dos::host
