#pragma once

#include <ostream>
#include <string_view>

namespace dos::qcommand {

// Where the output of one command goes: the console, or the open file (a redirection's, a
// pipe's) its line sends it to.
class CommandOutput {
  public:
    // `fd` -1: the console, code page 850 shown as UTF-8, lines ending as the host's do.
    // Otherwise the file, which the caller keeps open meanwhile.
    explicit CommandOutput(std::ostream& console, int fd = -1) : console_(console), fd_(fd) {}

    // Text as it is, and one line of text; a file gets it as DOS text, a line ending in CR LF.
    void text(std::string_view text);
    void line(std::string_view text);
    // The descriptor a program's output goes to; -1 for the console.
    int descriptor() const { return fd_; }

  private:
    std::ostream& console_;
    int fd_;
};

// Where one command of a line reads and writes.
struct Streams {
    int input; // -1: the keyboard, as the session's own standard input
    CommandOutput& output;
};

} // namespace dos::qcommand
