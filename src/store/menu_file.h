#pragma once

#include "dos/dos.h"
#include "store/menu_record.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace store {

inline constexpr std::string_view kMenuFileName = "MNUCNF.DAT";

// Raised by MenuFile::lock() when the person gave up waiting for another program's lock:
// the change it was to guard is not made.
class LockGivenUp : public std::exception {
  public:
    const char* what() const noexcept override { return "the wait for the lock was given up"; }
};

// How a change waits while another program holds the menu file's lock: `tryLock` takes it or
// answers false at once; wait calls it until it takes the lock (true), or gives up (false).
class LockWait {
  public:
    virtual ~LockWait() = default;
    virtual bool wait(const std::function<bool()>& tryLock) = 0;
};

// MNUCNF.DAT, opened for random access in 150-byte records and read and written through the
// one shared record buffer. The file lives in the directory that was current at the first
// open; every later open (the purge reopens it) uses that directory again, wherever the
// current directory has gone meanwhile.
class MenuFile {
  public:
    MenuFile(dos::Dos& dos, MenuRecord& buffer);

    // Takes the lowest free file number and opens "<directory>\MNUCNF.DAT", creating it empty
    // if it is missing. At a root the directory already ends in a backslash, so the name
    // holds two in a row, as DOS accepts.
    void open();
    std::int32_t count();
    // Record n into the buffer; past the end the missing bytes read as NUL.
    void read(std::int32_t n);
    void readNext();
    // Records `first`, `first` + 1, ... into `block` (not the record buffer), as many as it
    // holds, in one read; how many the file held whole.
    std::int32_t readRecords(std::int32_t first, std::span<std::uint8_t> block);
    bool endOfFile();
    // The buffer as record n.
    void write(std::int32_t n);
    void close();
    // Another menu on the same directory may change the file too: every change is made under
    // the lock (see Dos::lock), on the file that has the name at that moment, so that no
    // record goes into a file another menu's purge has replaced meanwhile. While another
    // program holds the lock, lock() waits through the LockWait set, which may give the wait
    // up: lock() then raises LockGivenUp, having taken nothing. Locks nest: only the
    // outermost takes and gives up the file's lock, and the close gives it up at any depth.
    void lock();
    void unlock();
    // How lock() waits; none: it waits until the lock comes free.
    void setLockWait(LockWait* wait) { lockWait_ = wait; }
    // Counts the files the number has been on: it moves on at every open, and when a lock
    // finds that another program has put a new file in the name's place, so that a record
    // number taken at an earlier count may now name another record.
    std::uint64_t generation() const { return generation_; }

    // The record buffer every read fills and every write takes its bytes from.
    const MenuRecord& buffer() const { return buffer_; }
    // MenuFileNo: the number the file is open under, 0 before the first open.
    int fileNo() const { return fileNo_; }
    // The remembered DOS directory, "C:\MENU" or "C:\"; empty before the first open.
    const std::string& directory() const { return directory_; }
    // A file beside the menu file, formed as the menu file's own name is:
    // pathOf("NewFile.Dat") is "C:\MENU\NewFile.Dat".
    std::string pathOf(std::string_view fileName) const;

  private:
    dos::Dos& dos_;
    MenuRecord& buffer_;
    std::string directory_;
    int fileNo_ = 0;
    int lockDepth_ = 0;
    LockWait* lockWait_ = nullptr;
    std::uint64_t generation_ = 0;
};

// The menu file locked for the scope of a change.
class MenuFileLock {
  public:
    explicit MenuFileLock(MenuFile& file) : file_(file) { file_.lock(); }
    ~MenuFileLock() { release(); }
    MenuFileLock(const MenuFileLock&) = delete;
    MenuFileLock& operator=(const MenuFileLock&) = delete;

    // Lets the lock go before the scope ends (before a box waits for the person).
    void release() {
        if (held_)
            file_.unlock();
        held_ = false;
    }

  private:
    MenuFile& file_;
    bool held_ = true;
};

} // namespace store
