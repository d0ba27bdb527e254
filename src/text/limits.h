#pragma once

#include <cstddef>

namespace text {

// A string of the system holds at most this many characters. The limit is enforced where
// text enters from outside and can grow without bound: reading a whole file into a string
// (the start-up file editor) and typing into a text box; and a list refuses a longer item, as
// its store counts on it. Everything else the system builds (record fields, list lines, batch
// lines, messages) is far shorter by construction.
inline constexpr std::size_t kMaxStringLength = 32767;

} // namespace text
