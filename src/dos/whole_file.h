#pragma once

#include "dos/dos.h"

#include <string>
#include <string_view>

namespace dos {

// The bytes of a file read whole as one string, under the lowest free file number, which is
// free again afterwards whatever happened. A file longer than the longest string ("Overflow")
// or holding the DOS end-of-file mark 1Ah ("Input past end of file") cannot be read.
std::string readWholeFile(Dos& dos, std::string_view name);

// Writes `text` and CR LF to a work file made at `workFile` (or beside it, see Dos::openOutput)
// and puts it in the place of `name` (Dos::replace), so that `name` holds its old bytes or the
// new ones after any failure. When a step fails the work file is removed and the error goes on.
void writeWholeFile(Dos& dos, std::string_view name, std::string_view workFile,
                    std::string_view text);

} // namespace dos
