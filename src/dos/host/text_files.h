#pragma once

#include "dos/host/file_descriptor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace dos::host {

// A sequential file opened for output: created or emptied at the open, each text written
// straight through, so an error surfaces at the print that meets it.
class OutputFile {
  public:
    explicit OutputFile(FileDescriptor file) : file_(std::move(file)) {}

    void print(std::string_view text);
    FileDescriptor& file() { return file_; }

  private:
    FileDescriptor file_;
    std::int64_t position_ = 0;
};

// A sequential file opened for input, read from its start.
class InputFile {
  public:
    explicit InputFile(FileDescriptor file) : file_(std::move(file)) {}

    // The next `count` bytes: "Overflow" beyond the longest string, "Input past end of
    // file" when the file or its end-of-file mark 1Ah comes first.
    std::string input(std::int64_t count);
    // At the end of the file or at an end-of-file mark.
    bool endOfFile() const;
    FileDescriptor& file() { return file_; }

  private:
    FileDescriptor file_;
    std::int64_t position_ = 0;
};

} // namespace dos::host
