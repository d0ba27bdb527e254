#pragma once

#include "ui/screen.h"

#include <string>
#include <vector>

namespace pictures {

struct Picture {
    std::string name;
    ui::ScreenBuffer screen;
};

// The README's pictures, taken from the program's screens on the headless back end over the
// demo drive (on a test DOS, with a fixed date): the main list, the key help panel, the
// maintenance window, the start-up file editor, the about box, and a launch (the entry
// selected; the batch file the menu writes for it before it ends). The menu that the batch
// file's last line starts again is taken too, and must be the main list's picture.
std::vector<Picture> takePictures();

} // namespace pictures
