// A record file shared with another program: the lock waits for the other's, shows what the
// other wrote, follows a file the other put in its place, and lets this program replace the
// file it holds locked.
#include "dos/host/file_descriptor.h"
#include "dos/testing/test_dos.h"
#include "support/error_of.h"
#include "support/record_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace dos::host {
namespace {

namespace fs = std::filesystem;
using support::otherTakesTheRecordLock;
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

// Whether any lock lies on bytes `start` to `start` + `length` - 1 of the file, as another
// program asks. Throws when it cannot ask, which fails the test: an unanswered question is no
// lock, nor the absence of one.
bool anyLockOn(const fs::path& file, off_t start, off_t length) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        throw std::system_error(errno, std::system_category(), "open " + file.string());
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    const int asked = ::fcntl(fd, F_OFD_GETLK, &range);
    const int error = errno;
    ::close(fd);
    if (asked != 0)
        throw std::system_error(error, std::system_category(), "F_OFD_GETLK");
    return range.l_type != F_UNLCK;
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
        otherTakesTheRecordLock(fd, true);
        [[maybe_unused]] const auto wrote = ::write(told[1], "l", 1);
        ::usleep(100'000);
        [[maybe_unused]] const auto put = ::pwrite(fd, "new1new2", 8, 0);
        std::_Exit(0); // gives the lock up
    }
    char byte = 0;
    ASSERT_EQ(::read(told[0], &byte, 1), 1);
    EXPECT_EQ(dos.tryLock(1), std::nullopt) << "taken while the other holds it";
    EXPECT_EQ(dos.lock(1), Dos::LockTaken::OnSameFile);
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
    EXPECT_EQ(dos.tryLock(1), Dos::LockTaken::OnNewFile);
    EXPECT_EQ(recordAt(dos, 1, 1), "rep1");
    putRecord(dos, 1, 2, "add2");
    dos.unlock(1);
    EXPECT_EQ(dos.readFile("SHARED.DAT"), "rep1add2");
}

// A try that finds the new file locked by another program has moved the number on all the
// same: the lock taken later says so, or a record number taken on the old file would pass.
TEST_F(SharedFilesTest, ALockTakenAfterATryThatMovedTheNumberSaysItIsOnANewFile) {
    dos::testing::writeHostFile(hostFile("OTHER.$$$"), "rep1");
    fs::rename(hostFile("OTHER.$$$"), hostFile("SHARED.DAT"));
    const int other = ::open(hostFile("SHARED.DAT").c_str(), O_RDWR);
    ASSERT_TRUE(otherTakesTheRecordLock(other, false));
    EXPECT_EQ(dos.tryLock(1), std::nullopt);
    ::close(other); // gives the lock up
    EXPECT_EQ(dos.tryLock(1), Dos::LockTaken::OnNewFile);
    EXPECT_EQ(recordAt(dos, 1, 1), "rep1");
    dos.unlock(1);
    EXPECT_EQ(dos.tryLock(1), Dos::LockTaken::OnSameFile);
}

TEST_F(SharedFilesTest, OnlyAFileHeldLockedMayBeReplacedWhileOpen) {
    dos.openRandomWork(2, "WORK.$$$", kLength);
    putRecord(dos, 2, 1, "new1");
    EXPECT_EQ(errorOf([&] { dos.replace(2, "SHARED.DAT"); }), ErrorCode::FileAlreadyOpen);
    dos.lock(1);
    dos.replace(2, "SHARED.DAT");
    EXPECT_EQ(recordAt(dos, 1, 1), "old1") << "the number keeps the old file until closed";
    dos.close(1);
    EXPECT_EQ(dos.readFile("SHARED.DAT"), "new1");
    dos.unlock(1); // nothing is open under it: nothing happens
}

// The number of descriptors this process has open.
int openDescriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Whether `holds` comes true within a few seconds.
template <class Holds> bool soon(Holds holds) {
    for (int tries = 0; tries < 500; ++tries, ::usleep(10'000))
        if (holds())
            return true;
    return false;
}

// The close of a large file that was replaced, the menu file after a purge, frees it on another
// thread; the lock and the descriptor go all the same, as a small file's do at once.
TEST_F(SharedFilesTest, TheCloseOfAReplacedFileGivesUpItsLockAndItsDescriptor) {
    for (const std::size_t records : {std::size_t{2}, std::size_t{1} << 19}) {
        dos.close(1);
        dos.writeFile("SHARED.DAT", std::string(records * kLength, 'o'));
        const int descriptors = openDescriptors();
        dos.openRandom(1, "SHARED.DAT", kLength);
        const int other = ::open(hostFile("SHARED.DAT").c_str(), O_RDWR);
        dos.lock(1);
        dos.openRandomWork(2, "WORK.$$$", kLength);
        putRecord(dos, 2, 1, "new1");
        dos.replace(2, "SHARED.DAT");
        EXPECT_FALSE(otherTakesTheRecordLock(other, false)) << records;
        dos.close(1);
        EXPECT_TRUE(soon([&] { return otherTakesTheRecordLock(other, false); })) << records;
        ::close(other);
        EXPECT_TRUE(soon([&] { return openDescriptors() == descriptors; })) << records;
        EXPECT_EQ(dos.readFile("SHARED.DAT"), "new1");
        dos.openRandom(1, "SHARED.DAT", kLength);
    }
}

TEST_F(SharedFilesTest, AnInjectedFailureOfTheLockLeavesItUnlocked) {
    dos.failNth(Operation::Lock, 1, EIO);
    EXPECT_EQ(errorOf([&] { dos.lock(1); }), ErrorCode::DeviceIoError);
    const int fd = ::open(hostFile("SHARED.DAT").c_str(), O_RDWR);
    EXPECT_TRUE(otherTakesTheRecordLock(fd, false)) << "locked all the same";
    ::close(fd);
}

// A server that keeps byte-range locks as mandatory (SMB) refuses reads of locked bytes to
// everyone else: the lock lies past every record, so another menu reads on meanwhile.
TEST_F(SharedFilesTest, TheLockLiesPastEveryRecordAndAnotherProgramCanTakeItAfterTheUnlock) {
    EXPECT_EQ(dos.lock(1), Dos::LockTaken::OnSameFile);
    EXPECT_FALSE(anyLockOn(hostFile("SHARED.DAT"), 0, FileDescriptor::kRecordLockOffset));
    EXPECT_TRUE(anyLockOn(hostFile("SHARED.DAT"), 0, 0));
    const int fd = ::open(hostFile("SHARED.DAT").c_str(), O_RDWR);
    EXPECT_FALSE(otherTakesTheRecordLock(fd, false));
    dos.unlock(1);
    EXPECT_TRUE(otherTakesTheRecordLock(fd, false));
    EXPECT_EQ(dos.tryLock(1), std::nullopt);
    ::close(fd);
    EXPECT_EQ(dos.tryLock(1), Dos::LockTaken::OnSameFile);
}

} // namespace
} // namespace dos::host
