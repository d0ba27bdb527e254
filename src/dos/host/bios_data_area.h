#pragma once

#include "dos/dos.h"
#include "dos/host/file_descriptor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dos::host {

// Which file an open host file is, as the session names the BIOS data area file it made to the
// programs it starts: "DEVICE:INODE", then its generation and its time of birth where the file
// system keeps them, since a file removed may leave its inode number to the next one made.
std::string fileIdentity(int fd);

// The BIOS data area, 0400h to 04FFh, as a 256-byte image. With a backing file, every byte
// written goes to the file at (address - 0400h) and every byte read comes from it, so the
// command interpreter that runs after the program finds the keys in the keyboard buffer;
// without one, the image lives in memory only and starts as a BIOS leaves it: an empty
// keyboard buffer from 001Eh to 003Eh.
class BiosDataArea {
  public:
    using Image = std::array<std::uint8_t, kBiosDataAreaSize>;

    // The backing file is opened at the first use, never through a link, and only when it is
    // the very file the session made: a regular file of this user's whose fileIdentity is
    // `identity`. Anything else at the name (the file removed, or another file or a link in
    // its place) raises the run-time error, with the reason on the detail line, so that
    // no key goes anywhere but where the session reads them. Without an identity the file is
    // made here, exclusively, and one that stands there already is refused.
    BiosDataArea(std::optional<std::string> backingFile, std::optional<std::string> identity);

    // Real-mode addresses (segment * 16 + offset); "Illegal function call" outside the area.
    std::uint8_t peek(std::uint32_t address);
    // The bytes from `address` on, in one write that leaves them all as they were when it
    // fails.
    void poke(std::uint32_t address, std::span<const std::uint8_t> values);
    // Nothing else touches the area between lock and unlock: an exclusive flock on the
    // backing file. Nests.
    void lock();
    void unlock();

    // All 256 bytes, read as peek reads them.
    Image image();

  private:
    FileDescriptor& backing();

    Image memory_{};
    std::optional<std::string> backingFile_;
    std::optional<std::string> identity_;
    std::optional<FileDescriptor> backing_;
    int lockDepth_ = 0;
};

} // namespace dos::host
