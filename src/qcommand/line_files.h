#pragma once

#include "dos/host/dos_path.h"
#include "dos/host/drive_map.h"
#include "qcommand/command_line.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace dos::qcommand {

// A host file that one command line reads or writes in place of the keyboard or the console,
// open for as long as it lives.
class LineFile {
  public:
    explicit LineFile(int fd) : fd_(fd) {}
    ~LineFile();
    LineFile(LineFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    LineFile& operator=(LineFile&& other) noexcept;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    int fd() const { return fd_; }

  private:
    int fd_;
};

// The files of redirections: NUL is the host's null device; any other name must be a file on
// a drive, since a directory, a device or a FIFO is no DOS file, and the open of a FIFO would
// wait for a program at its other end. Each raises the run-time error when the file cannot be
// had.
// "<NAME": a file that is there.
LineFile openInputFile(std::string_view name, const host::WorkingDirectories& directories,
                       const host::DriveMap& drives);
// ">NAME" and ">>NAME": created when missing, emptied unless appended to; reached through
// links only inside its drive.
LineFile openOutputFile(const OutputRedirection& redirection,
                        const host::WorkingDirectories& directories, const host::DriveMap& drives);

// The bytes of a batch file, read whole; none when it is no longer there, or is no file.
std::optional<std::string> contentsOfFile(const std::string& hostPath);

// The file that one program of a pipe writes and the next reads, as DOS passes output on
// between the programs of a pipe, one after the other: created exclusively in the host
// directory `directory` under a name of its own, which is removed at once, so that no other
// program can reach the file and nothing is left behind.
LineFile makePipeFile(const std::string& directory);

// The files one command of a pipe reads and writes in place of the keyboard and the console:
// its own redirections' before the pipe's.
struct CommandFiles {
    std::optional<LineFile> redirectedInput, redirectedOutput;
    std::optional<LineFile> fromPipe; // what the command before it wrote, from its start
    std::optional<LineFile> toPipe;   // what it writes for the command after it
    // The descriptors; -1 for the keyboard and the console.
    int input() const;
    int output() const;
};

// The files of a command with `redirections`, which reads `fromPipe` (the pipe file the command
// before it wrote) and writes a new pipe file when `toPipe`; or DOS's message for the file that
// cannot be had, when the line is not to be carried out.
std::variant<CommandFiles, std::string_view>
openCommandFiles(const Redirections& redirections, std::optional<LineFile> fromPipe, bool toPipe,
                 const host::WorkingDirectories& directories, const host::DriveMap& drives,
                 const std::string& temporaryDirectory);

} // namespace dos::qcommand
