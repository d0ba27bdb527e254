#pragma once

#include "png.h"
#include "psf_font.h"
#include "ui/screen.h"

#include <string>

namespace pictures {

// The 16 text-mode colours as a VGA shows them, in the PC's order.
extern const std::array<Rgb, 16> kTextModeColours;

// The screen drawn cell by cell with the font: each cell's character in its foreground
// colour on its background colour. Raises std::runtime_error naming the cell and the
// character when the font has no glyph for it.
IndexedImage drawScreen(const ui::ScreenBuffer& screen, const PsfFont& font);

// The screen as text: its rows in UTF-8, a blank line, then a row of attribute bytes in hex
// for each row. What a picture shows, in a form a diff can read.
std::string screenDump(const ui::ScreenBuffer& screen);

} // namespace pictures
