#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Lines of at most `width` characters. A text that fits is one line, exactly as given,
// leading and trailing spaces included; a longer one breaks at the last space that fits
// (the space itself is dropped), or within a word longer than the width.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

} // namespace ui
