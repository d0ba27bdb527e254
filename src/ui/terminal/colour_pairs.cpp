#include "ui/terminal/colour_pairs.h"

#include <algorithm>
#include <limits>

namespace ui::terminal {
namespace {

struct Rgb {
    int r, g, b;
};

// The PC's text-mode palette, to judge which colours lie near each other.
constexpr Rgb kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

int distance(int a, int b) {
    const Rgb x = kPalette[a], y = kPalette[b];
    return (x.r - y.r) * (x.r - y.r) + (x.g - y.g) * (x.g - y.g) + (x.b - y.b) * (x.b - y.b);
}

int brightness(int colour) {
    const Rgb c = kPalette[colour];
    return 3 * c.r + 6 * c.g + c.b;
}

constexpr int kCombinations = 256;

} // namespace

ColourPairs::ColourPairs(int colours, int pairs)
    : colours_(colours), maxPairs_(std::clamp(pairs - 1, 0, kCombinations)) {}

int ColourPairs::cursesColour(int pcColour) {
    return (pcColour & 0b1010) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2);
}

CellStyle ColourPairs::styleFor(std::uint8_t attr) {
    int fg = attr & 0x0F, bg = attr >> 4;
    if (colours_ < 8 || maxPairs_ == 0)
        return {0, fg >= 8, brightness(bg) > brightness(fg), std::nullopt};
    CellStyle style;
    if (colours_ < 16) {
        style.bold = fg >= 8;
        fg &= 7;
        bg &= 7;
    }
    int& pair = pairOf_[bg * 16 + fg];
    if (pair == 0) {
        if (static_cast<int>(allocated_.size()) < maxPairs_) {
            pair = static_cast<int>(allocated_.size()) + 1;
            allocated_.push_back({fg, bg, pair});
            style.define = PairDefinition{pair, cursesColour(fg), cursesColour(bg)};
        } else {
            pair = nearestPair(fg, bg);
        }
    }
    style.pair = pair;
    return style;
}

int ColourPairs::nearestPair(int foreground, int background) const {
    int best = allocated_.front().pair, bestDistance = std::numeric_limits<int>::max();
    for (const Allocated& a : allocated_) {
        const int d = distance(a.foreground, foreground) + distance(a.background, background);
        if (d < bestDistance) {
            best = a.pair;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace ui::terminal
