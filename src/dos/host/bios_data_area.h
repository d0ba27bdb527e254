#pragma once

#include "dos/dos.h"
#include "dos/host/file_descriptor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dos::host {

// The BIOS data area, 0400h to 04FFh, as a 256-byte image. With a backing file, every byte
// written goes to the file at (address - 0400h) and every byte read comes from it, so the
// command interpreter that runs after the program finds the keys in the keyboard buffer;
// without one, the image lives in memory only and starts as a BIOS leaves it: an empty
// keyboard buffer from 001Eh to 003Eh.
class BiosDataArea {
  public:
    using Image = std::array<std::uint8_t, kBiosDataAreaSize>;

    // The backing file is opened (created if missing) at the first use.
    explicit BiosDataArea(std::optional<std::string> backingFile);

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
    std::optional<FileDescriptor> backing_;
    int lockDepth_ = 0;
};

} // namespace dos::host
