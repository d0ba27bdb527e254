#pragma once

#include "dos/dos.h"
#include "store/menu_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace store {

inline constexpr std::string_view kMenuFileName = "MNUCNF.DAT";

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
    // record goes into a file another menu's purge has replaced meanwhile.
    void lock();
    void unlock();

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
};

// The menu file locked for the scope of a change.
class MenuFileLock {
  public:
    explicit MenuFileLock(MenuFile& file) : file_(file) { file_.lock(); }
    ~MenuFileLock() { file_.unlock(); }
    MenuFileLock(const MenuFileLock&) = delete;
    MenuFileLock& operator=(const MenuFileLock&) = delete;

  private:
    MenuFile& file_;
};

} // namespace store
