#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>

namespace dos::host {

// An open host file. Every failing call raises the run-time error for its errno, naming the
// file, the close included; the destructor only closes a file that was not closed, without a
// report.
class FileDescriptor {
  public:
    static constexpr mode_t kNewFileMode = 0666;
    // Past the last byte of any record file of the system (2^31 records of 32,767 bytes).
    static constexpr off_t kRecordLockOffset = off_t{1} << 62;

    // Opens a host file with open(2) flags (O_CLOEXEC is added); a new file gets the mode
    // less the umask. A directory raises "Path/File access error". Errors name the file as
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
    dev_t device() const { return device_; }
    ino_t inode() const { return inode_; }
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

    // Reads from `offset` until `into` is full or the file ends; the count read.
    std::size_t readAt(std::int64_t offset, std::span<std::uint8_t> into) const;
    // Writes all of `bytes` at `offset`, or raises the error and leaves the file as it was:
    // bytes already overwritten get their old contents back and a file that grew is cut
    // back to `lengthBefore`, so no part of a failed write stays behind.
    void writeAllAt(std::int64_t offset, std::span<const std::uint8_t> bytes,
                    std::int64_t lengthBefore);
    // Starts the bytes from `offset` on their way to the disk without waiting for them, so
    // that a flush of a file written in long runs waits only for its last run. A hint, where
    // the host has it: nothing is reported.
    void startWriteBack(std::int64_t offset, std::size_t length) const;
    void close();

  private:
    [[noreturn]] void fail(int errnoValue) const;

    std::string hostPath_;
    std::string shown_;
    int fd_;
    bool locked_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace dos::host
