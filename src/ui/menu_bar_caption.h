#pragma once

#include "ui/screen.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ui {

// Menu captions carry their access key after an "&" ("E&xit"); "&&" stands for an "&" of
// the caption itself. The "&" is never drawn: the key's letter is drawn marked instead, and
// every other character, spaces included, as it is.

// The access key of a caption, upper-cased, or none.
std::optional<std::uint8_t> accessKeyOf(std::string_view caption);
// The cells the caption takes on the screen.
int captionWidth(std::string_view caption);
// Draws the caption from (x, y) with its access key in `keyAttr`.
void drawCaption(Canvas& canvas, int x, int y, std::string_view caption, std::uint8_t attr,
                 std::uint8_t keyAttr);

} // namespace ui
