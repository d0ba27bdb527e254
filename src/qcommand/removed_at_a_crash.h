#pragma once

#include <string>
#include <sys/types.h>

namespace dos::qcommand {

// For as long as it lives (one at a time in a process), a crash of this process (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS), which cannot wait for the end of a
// command, removes `path` while it still names the file `device` and `inode` (see
// host::removeIfStillNamed) before it ends the process as it would have.
class RemovedAtACrash {
  public:
    RemovedAtACrash(const std::string& path, dev_t device, ino_t inode);
    ~RemovedAtACrash();
    RemovedAtACrash(const RemovedAtACrash&) = delete;
    RemovedAtACrash& operator=(const RemovedAtACrash&) = delete;
};

} // namespace dos::qcommand
