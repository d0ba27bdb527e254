#pragma once

#include "dos/dos.h"

#include <string_view>

namespace dos {

// A work file (see Dos::openOutput) under the lowest free file number, for as long as it
// lives: put in place, or else closed, and so removed, whatever ends the command that wrote
// it, a failure included.
class WorkFile {
  public:
    // Sequential output when `recordLength` is 0, else records of that length.
    WorkFile(Dos& dos, std::string_view name, int recordLength = 0);
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    int fileNo() const { return fileNo_; }
    // Dos::replace; the number is free afterwards.
    void replace(std::string_view name);

  private:
    Dos& dos_;
    int fileNo_;
    bool open_ = true;
};

} // namespace dos
