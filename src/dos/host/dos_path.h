#pragma once

#include "dos/host/drive_map.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

// A full DOS name with nothing left to resolve: a drive letter (upper case) and the names
// from the drive's root down, in code page 850 and in the letter case they were written in.
// No component is empty, "." or "..".
struct DosPath {
    char drive = 'C';
    std::vector<std::string> components;

    // "C:\MENU\MNUCNF.DAT", or "C:\" for a drive's root.
    std::string text() const;
    friend bool operator==(const DosPath&, const DosPath&) = default;
};

// The current drive and the current directory of every drive, as DOS keeps them: a drive
// that was never given one stands at its root.
class WorkingDirectories {
  public:
    // The current drive and its directory; a drive that is not a letter raises "Bad file
    // name", here and below.
    explicit WorkingDirectories(const DosPath& current);

    char currentDrive() const { return currentDrive_; }
    const DosPath& current() const { return of(currentDrive_); }
    const DosPath& of(char drive) const;

    // Makes the path its drive's current directory; the current drive stays.
    void changeDirectory(const DosPath& directory);
    // A drive letter, either case.
    void changeDrive(char drive);

  private:
    char currentDrive_ = 'C';
    std::array<DosPath, 26> directories_;
};

// Resolves a DOS name against the working directories, by name alone: the drive (given or
// current), the drive's current directory for a relative name, "\" or "/" as separators,
// empty names between separators dropped, "." dropped, ".." going up but never above the
// root. A name that is empty, has a drive that is not a letter, or holds a control
// character or one of " * ? < > | : raises "Bad file name".
DosPath canonicalise(std::string_view name, const WorkingDirectories& directories);

// Whether a host path leads to a directory, through links too.
bool isDirectory(const std::string& hostPath);

// The entries of a host directory, read once, for looking up DOS names in it.
class HostDirectory {
  public:
    // Raises "Path not found" when the directory is missing, the host's error when it cannot
    // be read.
    explicit HostDirectory(std::string hostPath);

    // The host path of the entry a DOS name stands for: the entry of the same name with letter
    // case ignored (through code page 850), the one in exactly that case if there is one, else
    // the first such entry in byte order; none when no entry matches. `directoriesOnly` passes
    // over entries that are not directories.
    std::optional<std::string> find(std::string_view dosName, bool directoriesOnly = false) const;

    // An entry's name on the host, and as DOS sees it.
    struct Entry {
        std::string hostName, dosName;
    };
    // Every entry but "." and "..", in the order read; a name code page 850 cannot show is
    // no DOS name and is left out.
    const std::vector<Entry>& entries() const { return entries_; }
    // The host path of one of them.
    std::string pathOf(const Entry& entry) const;

  private:
    std::string path_;
    std::vector<Entry> entries_;
};

// The host path of a DOS path. Each directory on the way is read afresh and a name matches
// an entry as HostDirectory::find has it; directories on the way must be directories. A last
// component with no match stands for a new file of that name as written. Raises "Path not found"
// for an unmapped drive or a missing directory on the way; the result is always inside the drive's
// root.
std::string hostPathOf(const DosPath& path, const DriveMap& drives);

// canonicalise, then hostPathOf: the host file a DOS name written by the program stands for.
std::string hostPathOfName(std::string_view name, const WorkingDirectories& directories,
                           const DriveMap& drives);

// The DOS directory of a host directory (an absolute path, as getcwd gives it): the drive
// whose root is the longest that contains it (the lowest letter among equal roots), and the
// names below that root in the host's letter case. Raises "Path not found" for a directory
// under no drive or with a name code page 850 cannot show.
DosPath dosDirectoryOf(std::string_view hostDirectory, const DriveMap& drives);

// The DOS directory of the process's current host directory.
DosPath currentDosDirectory(const DriveMap& drives);

} // namespace dos::host
