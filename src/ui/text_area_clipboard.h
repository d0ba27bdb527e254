#pragma once

#include <string>

namespace ui {

// The text that cut and copy leave for paste. It lives inside the program, not in the
// terminal's clipboard, and one is shared by the text boxes that should see each other's cuts.
struct TextAreaClipboard {
    std::string bytes;
};

} // namespace ui
