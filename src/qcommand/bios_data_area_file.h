#pragma once

#include "qcommand/removed_at_a_crash.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace dos::qcommand {

// The BIOS data area of one session, in a file that every program of the session reaches
// through the name in QUORV_BDA, and knows by its identity in QUORV_BDA_ID: the menu stuffs
// its keystrokes there and the session reads them once the menu has ended. Only the user may
// read or write it, and it is removed when the session ends, a crash included (but not what
// may have taken its place).
class BiosDataAreaFile {
  public:
    // Creates the file in `directory` holding the image of a freshly started BIOS. Throws
    // std::system_error when it cannot.
    explicit BiosDataAreaFile(std::string_view directory);
    ~BiosDataAreaFile();
    BiosDataAreaFile(const BiosDataAreaFile&) = delete;
    BiosDataAreaFile& operator=(const BiosDataAreaFile&) = delete;

    const std::string& path() const { return path_; }
    // Which file it is (dos::host::fileIdentity), for the programs to check they write it.
    std::string identity() const;
    // Lets the file go without removing it, at a crash neither (the crash signals do again what
    // they did before): for a child of the session, which must leave it to the session.
    void release();

    // The next command line typed into the keyboard buffer, taken out of it; none when no
    // key is waiting.
    std::optional<std::string> takeTypedLine();

  private:
    std::string path_;
    int fd_;
    // Which file it is, so that only it is removed.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::optional<RemovedAtACrash> removedAtACrash_;
};

} // namespace dos::qcommand
