#pragma once

#include "dos/host/dos_path.h"
#include "dos/host/drive_map.h"
#include "qcommand/command_line.h"

#include <optional>
#include <ostream>
#include <string_view>

namespace dos::qcommand {

// Where the output of one command goes: the console, or the file (or NUL) its line
// redirected it to.
class CommandOutput {
  public:
    // The console: code page 850 shown as UTF-8, lines ending as the host's do.
    explicit CommandOutput(std::ostream& console);
    // Opens the redirection's target: NUL discards, anything else is a DOS file, emptied
    // first unless appended to. Raises the run-time error when it cannot be opened.
    CommandOutput(std::ostream& console, const OutputRedirection& redirection,
                  const host::WorkingDirectories& directories, const host::DriveMap& drives);
    ~CommandOutput();
    CommandOutput(const CommandOutput&) = delete;
    CommandOutput& operator=(const CommandOutput&) = delete;

    // One line of text; a file gets it as DOS text, ending in CR LF.
    void line(std::string_view text);
    // The descriptor a program's output goes to; -1 for the console.
    int descriptor() const { return fd_; }

  private:
    std::ostream& console_;
    int fd_ = -1;
};

} // namespace dos::qcommand
