#pragma once

#include "dos/host/write_back.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace dos::host {

// An open host file, always a regular one. Every failing call raises the run-time error for
// its errno, naming the file, the close included; the destructor only closes a file that was
// not closed, without a report.
class FileDescriptor {
  public:
    static constexpr mode_t kNewFileMode = 0666;
    // Past the last byte of any record file of the system (2^31 records of 32,767 bytes).
    static constexpr off_t kRecordLockOffset = off_t{1} << 62;

    // Opens a host file with open(2) flags (O_CLOEXEC and O_NONBLOCK are added, so that no
    // FIFO or device can hold the open up); a new file gets the mode less the umask. Anything
    // but a regular file (a directory, a FIFO, a socket, a device) raises "Path/File access
    // error", and so does a symbolic link opened with O_NOFOLLOW. Errors name the file as
    // `shown` (see shownFile), or by its host path when that is empty.
    FileDescriptor(const std::string& hostPath, int flags, mode_t mode = kNewFileMode,
                   std::string shown = {});
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int fd() const { return fd_; }
    std::int64_t length() const;
    // The file as the open found it.
    const struct stat& status() const { return status_; }
    dev_t device() const { return status_.st_dev; }
    ino_t inode() const { return status_.st_ino; }
    const std::string& hostPath() const { return hostPath_; }
    const std::string& shown() const { return shown_; }

    // An exclusive advisory lock (flock) on the file, waiting while another open file holds
    // one; unlock gives it up (so does the close). Whether this file holds it.
    void lock();
    void unlock();
    bool locked() const { return locked_; }
    // The lock of a record file shared with other programs, on this machine or another one
    // that has the file through NFS or SMB: an open-file-description lock (fcntl), which
    // those file systems carry to the server, where flock may stay on one machine. It covers
    // the one byte at kRecordLockOffset, which no record reaches, so that a server that holds
    // byte-range locks as mandatory (SMB) still lets the other programs read every record
    // meanwhile (shared only, on a file open for reading alone). With `wait`, waits while
    // another open file holds it; without, false at once.
    // Given up by unlockRecords, and by the close.
    bool lockRecords(bool wait);
    void unlockRecords();
    // Whether the file's name now names another file, or none: another program has put a
    // new file in its place, or removed it.
    bool replacedOnHost() const;
    // Whether the name itself (not a link's target) stands for this file.
    bool isAt(const std::string& hostPath) const;

    // Reads from `offset` until `into` is full or the file ends; the count read.
    std::size_t readAt(std::int64_t offset, std::span<std::uint8_t> into) const;
    // Writes all of `bytes` at `offset`, or raises the error and leaves the file as it was:
    // bytes already overwritten get their old contents back and a file that grew is cut
    // back to `lengthBefore`, so no part of a failed write stays behind.
    void writeAllAt(std::int64_t offset, std::span<const std::uint8_t> bytes,
                    std::int64_t lengthBefore);
    // Starts the bytes from `offset` on their way to the disk without waiting for them, so
    // that a flush of a file written in long runs waits only for its last run. A hint, where
    // the host has it: nothing is reported. It is started on a thread of the file's own (see
    // WriteBack), which the close waits for.
    void startWriteBack(std::int64_t offset, std::size_t length);
    // A work file (see work_file.h) is removed as it is closed, unless it was put in place
    // first: movedTo tells the file's new name, and that it stays.
    void removeWhenClosed() { removeWhenClosed_ = true; }
    bool removesWhenClosed() const { return removeWhenClosed_; }
    void movedTo(std::string hostPath);
    // A large file that no name leads to any more (one replaced) is closed on another thread,
    // without a report: freeing it takes a while, and nothing anyone can read is at stake.
    void close();

  private:
    [[noreturn]] void fail(int errnoValue) const;
    // "Path/File access error", with why as the host's side of the story.
    [[noreturn]] void refuse(std::string_view why) const;
    void removeIfWork() const;

    // The write-back of what is written in long runs, once there has been one; it goes
    // before the descriptor.
    void stopWriteBack() { writeBack_.reset(); }

    std::string hostPath_;
    std::string shown_;
    int fd_;
    std::unique_ptr<WriteBack> writeBack_;
    bool locked_ = false;
    bool removeWhenClosed_ = false;
    struct stat status_ {};
};

} // namespace dos::host
