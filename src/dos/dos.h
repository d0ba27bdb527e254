#pragma once

#include "text/run_time_error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dos {

// The system's one run-time error; every failing operation of this layer raises it.
using text::ErrorCode;
using text::RunTimeError;

// The BIOS data area lies at segment 0040h: the real-mode addresses 0400h to 04FFh.
inline constexpr std::uint32_t kBiosDataArea = 0x400;
inline constexpr std::uint32_t kBiosDataAreaSize = 0x100;

// Everything the system asks of MS-DOS and the PC BIOS. DOS names are code page 850 text:
// an optional drive ("C:"), backslashes, "." and ".."; letter case is ignored.
class Dos {
  public:
    virtual ~Dos() = default;

    // --- File numbers (1 to 255), shared by record files and sequential files. A number
    // outside 1 to 255, or one with no file open where a file is needed, raises "Bad file
    // name or number"; opening under a number in use, "File already open"; using a file in
    // a mode it was not opened in, "Bad file mode".
    virtual int freeFile() = 0; // the lowest number not in use; "Too many files" if none
    // The number is free afterwards even when the close reports an error. Closing a number
    // with no file open does nothing, as CLOSE does.
    virtual void close(int fileNo) = 0;
    virtual void closeAll() = 0;

    // --- Random-access files of fixed-length records, numbered from 1. A missing file is
    // created empty. A read that falls wholly or partly past the end fills the missing bytes
    // with NUL and sets end of file; a whole read, or any write, clears it. Record 0 (or
    // below) raises "Bad record number". The file is written in place, so it must be a plain
    // file of one name: a symbolic link or a file with other names (hard links) there is
    // refused with "Path/File access error"; a read-only one is opened for reading only.
    virtual void openRandom(int fileNo, std::string_view name, int recordLength) = 0;
    virtual void getRecord(int fileNo, std::int32_t recordNo, std::span<std::uint8_t> into) = 0;
    // The record after the one last read or written (record 1 when none was).
    virtual void getNextRecord(int fileNo, std::span<std::uint8_t> into) = 0;
    // Random block read: records `first`, `first` + 1, ... into `into`, as many as it holds
    // whole, in one read; returns how many of them the file held whole. The bytes past the end
    // of the file read as NUL and set end of file.
    virtual std::int32_t getRecords(int fileNo, std::int32_t first,
                                    std::span<std::uint8_t> into) = 0;
    virtual void putRecord(int fileNo, std::int32_t recordNo,
                           std::span<const std::uint8_t> from) = 0;
    // Random block write: `from` holds whole records, written as records `first`, `first` + 1,
    // ... in one write, so that a file written record by record in order costs one write per
    // block. A failed write leaves the file as it was. The host starts each block on its way
    // to the disk at once, so that the flush of a file written so (replace) is short.
    virtual void putRecords(int fileNo, std::int32_t first, std::span<const std::uint8_t> from) = 0;
    // Record files: the indication above. Input files: at the end or at the mark 1Ah.
    virtual bool endOfFile(int fileNo) = 0;
    virtual std::int64_t length(int fileNo) = 0; // in bytes, of a file open in any mode

    // --- A record file shared with other programs (another menu on the same directory, on
    // this machine or on another one that shares it). lock: the file open under the number
    // locked against the other programs' locks on it, waiting while one of them holds its
    // lock. When one of them has meanwhile put a new file in its place (replace), the number
    // is moved to the file that has the name now first, so that what is read and written under
    // the lock is that file, as it is then; the answer says so. tryLock: the same without the
    // wait, none while another program holds the lock (having moved the number all the same,
    // which the next lock taken says). unlock gives the lock up, and so does
    // the close; unlocking a number with no record file open under it does nothing.
    enum class LockTaken { OnSameFile, OnNewFile };
    virtual LockTaken lock(int fileNo) = 0;
    virtual std::optional<LockTaken> tryLock(int fileNo) = 0;
    virtual void unlock(int fileNo) = 0;

    // --- Work files: how every file the program writes comes to be. A work file is new,
    // made by the open alone and never through a link: at `name` when nothing stands there,
    // else under a fresh name beside it, so that whatever stands at the name (a link, a FIFO,
    // a directory, a leftover, a user's own file) is neither written nor removed. replace puts
    // it in place; one closed before that (close, closeAll, or the program's end) is removed,
    // so that a command that fails leaves none behind.
    // openOutput: a sequential one, as OPEN FOR OUTPUT; openRandomWork: one of records.
    virtual void openOutput(int fileNo, std::string_view name) = 0;
    virtual void openRandomWork(int fileNo, std::string_view name, int recordLength) = 0;
    // Puts the work file open under `fileNo` in the place of `name` for good, in one step,
    // and frees the number: the work file's bytes reach the disk, it takes the permission bits
    // of the file it replaces and is renamed over the name, and the directory is flushed.
    // After a failure or a kill at any point `name` holds its old bytes or all of the work
    // file's; after a failure the work file is still open under the number. A missing `name`
    // is created. The name itself is replaced, never a file it leads to: a symbolic link
    // there gives way to the new file and its target keeps its bytes. A read-only file, a
    // directory, or a FIFO, socket or device there is refused ("Path/File access error"), as
    // DOS refuses to write it. `name` may be open here only under a lock: the number keeps
    // the old file, and the lock, until it is closed, so that no other program writes the file
    // between the copy and the replacement.
    virtual void replace(int fileNo, std::string_view name) = 0;

    // --- Sequential text files. The output ones are work files (above).
    virtual void printLine(int fileNo, std::string_view line) = 0; // the line, then CR LF
    virtual void print(int fileNo, std::string_view text) = 0;     // the bytes as they are
    // A file that is a link leaving its drive is not read ("Path/File access error"), nor
    // anything but a regular file.
    virtual void openInput(int fileNo, std::string_view name) = 0;
    // The next `count` bytes. Meeting the end of the file, or the DOS end-of-file mark 1Ah,
    // before `count` bytes raises "Input past end of file"; a count beyond the longest
    // string raises "Overflow".
    virtual std::string input(int fileNo, std::int64_t count) = 0;

    // --- Directory entries. A missing file raises "File not found", a missing directory
    // or drive "Path not found"; an open file cannot be deleted or renamed ("File already
    // open").
    // Not hidden, system or a directory; false also when the directory is missing or the name
    // leads nowhere (a loop of links).
    virtual bool normalFileExists(std::string_view name) = 0;
    virtual void kill(std::string_view name) = 0;
    // An existing `to` raises "File already exists".
    virtual void rename(std::string_view from, std::string_view to) = 0;
    // A directory, or a link to one, stands at the name; false also when the directory on the
    // way is missing.
    virtual bool directoryExists(std::string_view name) = 0;

    // --- The machine.
    // The current drive and directory, "C:\MENU", or "C:\" at a drive's root.
    virtual std::string currentDirectory() = 0;
    virtual std::string date() = 0; // "MM-DD-YYYY"
    virtual int bootDrive() = 0;    // 1 = A, 2 = B, 3 = C, ...
    virtual void beep() = 0;        // the console bell

    // --- The command interpreter: interactive (the user returns by typing EXIT), or one
    // command line as with the switch /C.
    virtual void runShell() = 0;
    virtual void runShell(std::string_view commandLine) = 0;

    // --- Real-mode memory; only the BIOS data area exists.
    virtual void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) = 0;
    // The bytes at consecutive addresses from segment:offset on, in one write: after a
    // failure none of them has changed.
    virtual void pokeBytes(std::uint16_t segment, std::uint16_t offset,
                           std::span<const std::uint8_t> values) = 0;
    virtual std::uint8_t peek(std::uint16_t segment, std::uint16_t offset) = 0;
    // While interrupts are disabled nothing else touches the BIOS data area.
    virtual void disableInterrupts() = 0;
    virtual void enableInterrupts() = 0;
};

// A scope with interrupts disabled.
class InterruptsDisabled {
  public:
    explicit InterruptsDisabled(Dos& dos) : dos_(dos) { dos_.disableInterrupts(); }
    ~InterruptsDisabled() { dos_.enableInterrupts(); }
    InterruptsDisabled(const InterruptsDisabled&) = delete;
    InterruptsDisabled& operator=(const InterruptsDisabled&) = delete;

  private:
    Dos& dos_;
};

} // namespace dos
