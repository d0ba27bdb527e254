#include "ui/terminal/colour_style.h"

namespace ui::terminal {
namespace {

// How light each of the PC's text-mode colours is (3 R + 6 G + B of its palette entry), to
// tell light from dark without colour.
constexpr int kBrightness[16] = {0,   170,  1020, 1190, 510,  680,  1020, 1700,
                                 850, 1020, 1870, 2040, 1360, 1530, 2380, 2550};

} // namespace

int terminalColour(int pcColour) {
    return (pcColour & 0b1010) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2);
}

CellStyle styleFor(std::uint8_t attr, int colours) {
    int fg = attr & 0x0F, bg = attr >> 4;
    if (colours < 8)
        return {-1, -1, fg >= 8, kBrightness[bg] > kBrightness[fg]};
    CellStyle style;
    if (colours < 16) {
        style.bold = fg >= 8;
        fg &= 7;
        bg &= 7;
    }
    style.foreground = terminalColour(fg);
    style.background = terminalColour(bg);
    return style;
}

} // namespace ui::terminal
