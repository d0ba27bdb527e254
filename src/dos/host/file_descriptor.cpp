#include "dos/host/file_descriptor.h"

#include "dos/host/host_error.h"
#include "dos/host/remove_if_still_named.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace dos::host {
namespace {

// Writes as much as the host takes; the count written before the first error, and the error.
std::pair<std::size_t, int> writeAt(int fd, std::int64_t offset,
                                    std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {done, n < 0 ? errno : EIO};
        done += static_cast<std::size_t>(n);
    }
    return {done, 0};
}

// What a host file that is no regular file is, as the report's detail line names it.
const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "Is a FIFO, not a file";
    if (S_ISSOCK(mode))
        return "Is a socket, not a file";
    return "Is a device, not a file";
}

// The last close of a file that no name leads to any more (a new file was put in place over
// it) frees the file, which for a large one takes a while: its cached pages are dropped and its
// blocks given back (about 20 ms for a menu file of 150 MB). Nothing waits for that, and no
// failure of it can lose a byte anyone can read, so such a close is made on a thread of its own;
// whether it was.
bool closedAside(int fd) {
    constexpr off_t kLarge = off_t{1} << 20;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_nlink != 0 || status.st_size < kLarge)
        return false;
    try {
        std::thread([fd] { ::close(fd); }).detach();
        return true;
    } catch (const std::system_error&) {
        return false; // no thread to spare: here
    }
}

} // namespace

FileDescriptor::FileDescriptor(const std::string& hostPath, int flags, mode_t mode,
                               std::string shown)
    : hostPath_(hostPath), shown_(shown.empty() ? std::string(hostPath) : std::move(shown)),
      fd_(::open(hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode)) {
    if (fd_ < 0) {
        const int error = errno;
        struct stat link {};
        if ((flags & O_NOFOLLOW) && error == ELOOP && ::lstat(hostPath.c_str(), &link) == 0 &&
            S_ISLNK(link.st_mode))
            refuse("Is a symbolic link, which is not followed here");
        fail(error);
    }
    if (::fstat(fd_, &status_) != 0) {
        const int error = errno;
        ::close(fd_);
        fail(error);
    }
    if (S_ISREG(status_.st_mode))
        return;
    ::close(fd_);
    if (S_ISDIR(status_.st_mode))
        fail(EISDIR);
    refuse(kindOf(status_.st_mode));
}

FileDescriptor::~FileDescriptor() {
    if (fd_ < 0)
        return;
    stopWriteBack();
    removeIfWork();
    ::close(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : hostPath_(std::move(other.hostPath_)), shown_(std::move(other.shown_)), fd_(other.fd_),
      writeBack_(std::move(other.writeBack_)), locked_(other.locked_),
      removeWhenClosed_(other.removeWhenClosed_), status_(other.status_) {
    other.fd_ = -1;
}

void FileDescriptor::refuse(std::string_view why) const {
    refuseAccess(why, shown_);
}

void FileDescriptor::fail(int errnoValue) const {
    raiseHostError(errnoValue, shown_);
}

std::int64_t FileDescriptor::length() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        fail(errno);
    return status.st_size;
}

std::size_t FileDescriptor::readAt(std::int64_t offset, std::span<std::uint8_t> into) const {
    std::size_t done = 0;
    while (done < into.size()) {
        const auto n = ::pread(fd_, into.data() + done, into.size() - done,
                               static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void FileDescriptor::writeAllAt(std::int64_t offset, std::span<const std::uint8_t> bytes,
                                std::int64_t lengthBefore) {
    // What the write will overwrite, kept so that a failure can put it back.
    const auto end = offset + static_cast<std::int64_t>(bytes.size());
    std::vector<std::uint8_t> previous(
        static_cast<std::size_t>(std::clamp<std::int64_t>(lengthBefore - offset, 0, end - offset)));
    if (!previous.empty())
        previous.resize(readAt(offset, previous));

    const auto [written, error] = writeAt(fd_, offset, bytes);
    if (error == 0)
        return;
    if (written > 0) {
        // Best effort: the error to report is the write's, whatever the repair meets.
        writeAt(fd_, offset, previous);
        if (end > lengthBefore)
            while (::ftruncate(fd_, static_cast<off_t>(lengthBefore)) != 0 && errno == EINTR) {
            }
    }
    fail(error);
}

void FileDescriptor::startWriteBack(std::int64_t offset, std::size_t length) {
    if (!writeBack_)
        writeBack_ = std::make_unique<WriteBack>(fd_);
    writeBack_->start(offset, length);
}

void FileDescriptor::lock() {
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR)
            fail(errno);
    }
    locked_ = true;
}

void FileDescriptor::unlock() {
    ::flock(fd_, LOCK_UN); // fails only for a descriptor that is not open
    locked_ = false;
}

bool FileDescriptor::lockRecords(bool wait) {
    // A file the host lets us only read can hold only a shared lock, which still keeps out
    // every program that is to write it; this one's writes fail anyway.
    const bool readOnly = (::fcntl(fd_, F_GETFL) & O_ACCMODE) == O_RDONLY;
    struct flock range {};
    range.l_type = readOnly ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kRecordLockOffset;
    range.l_len = 1;
    while (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) != 0) {
        if (!wait && (errno == EAGAIN || errno == EACCES))
            return false;
        if (errno != EINTR)
            fail(errno);
    }
    locked_ = true;
    return true;
}

void FileDescriptor::unlockRecords() {
    struct flock range {};
    range.l_type = F_UNLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kRecordLockOffset;
    range.l_len = 1;
    ::fcntl(fd_, F_OFD_SETLK, &range); // fails only for a descriptor that is not open
    locked_ = false;
}

bool FileDescriptor::replacedOnHost() const {
    struct stat status {};
    if (::stat(hostPath_.c_str(), &status) != 0)
        return true;
    return status.st_dev != status_.st_dev || status.st_ino != status_.st_ino;
}

void FileDescriptor::movedTo(std::string hostPath) {
    hostPath_ = std::move(hostPath);
    removeWhenClosed_ = false;
}

bool FileDescriptor::isAt(const std::string& hostPath) const {
    return stillNames(hostPath.c_str(), device(), inode());
}

// Only while the name still stands for this file: whatever has taken its place is not ours.
void FileDescriptor::removeIfWork() const {
    if (removeWhenClosed_)
        removeIfStillNamed(hostPath_.c_str(), device(), inode());
}

void FileDescriptor::close() {
    stopWriteBack();
    removeIfWork();
    const int fd = fd_;
    fd_ = -1;
    if (closedAside(fd))
        return;
    // Linux releases the descriptor even when close reports EINTR, so that is no failure.
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno);
}

} // namespace dos::host
