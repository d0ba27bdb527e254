#pragma once

#include "text/limits.h"
#include "ui/layout.h"

#include <cstddef>

namespace bootedit {

// The longest start-up file the editor opens: it reads the file whole into one string.
inline constexpr std::size_t kLongestFile = text::kMaxStringLength;
// The longest text it saves: the save adds CR LF, and the file must open again.
inline constexpr std::size_t kLongestText = kLongestFile - 2;

// The stored layout of the start-up file editor Edit.
ui::FormLayout editLayout();

} // namespace bootedit
