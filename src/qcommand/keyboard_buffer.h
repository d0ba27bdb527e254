#pragma once

#include "dos/dos.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dos::qcommand {

// The BIOS data area of segment 0040h as bytes: offset k is the real-mode address 0400h + k.
using BiosImage = std::array<std::uint8_t, kBiosDataAreaSize>;

// The image a BIOS leaves after start-up: an empty type-ahead buffer (head and tail at its
// first entry, 001Eh) running from 001Eh to 003Eh, everything else 0.
BiosImage freshBiosImage();

// Takes the next typed command line out of the type-ahead buffer: the characters of the keys
// from the head towards the tail, wrapping from the buffer's end to its start as the BIOS
// does, up to the first CR, which is taken but not returned. The head moves past what was
// taken; keys after the CR stay for the next command. Keys with no CR after them are taken
// as a whole line, since no one is left to finish typing it. None when no key is waiting, or
// when the pointers do not describe a buffer inside the image.
std::optional<std::string> takeTypedLine(BiosImage& image);

} // namespace dos::qcommand
