#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ui {

inline constexpr int kScreenWidth = 80;
inline constexpr int kScreenHeight = 25;

// The 16 text-mode colours, numbered as the PC numbers them (not as curses does: there red
// and blue trade places).
enum Colour : std::uint8_t {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Brown = 6,
    LightGrey = 7,
    DarkGrey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    Yellow = 14,
    BrightWhite = 15,
};

// The colours as the PC's text mode shows them (0xRRGGBB, by colour number): each channel
// 0, AAh or FFh, bright ones lifted by 55h, brown's green halved.
inline constexpr std::array<std::uint32_t, 16> kTextModeRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// An attribute byte as video memory holds it: background in the high nibble, foreground in
// the low nibble.
constexpr std::uint8_t attribute(int background, int foreground) {
    return static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}
constexpr int background(std::uint8_t attr) {
    return attr >> 4;
}
constexpr int foreground(std::uint8_t attr) {
    return attr & 0x0F;
}

struct Cell {
    std::uint8_t ch = ' '; // a code page 850 byte
    std::uint8_t attr = attribute(Black, LightGrey);
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Point {
    int x = 0; // column
    int y = 0; // row
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(Point p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    Rect intersect(const Rect& o) const;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The whole screen: video memory of 80 x 25 cells.
class ScreenBuffer {
  public:
    Cell& at(int x, int y) { return cells_[y * kScreenWidth + x]; }
    const Cell& at(int x, int y) const { return cells_[y * kScreenWidth + x]; }
    void clear(Cell with = {}) { cells_.fill(with); }
    friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

  private:
    std::array<Cell, kScreenWidth * kScreenHeight> cells_{};
};

// A drawing surface onto part of the screen: coordinates are relative to its origin and
// every write outside its clip rectangle is dropped, so a control can never draw outside
// its container.
class Canvas {
  public:
    explicit Canvas(ScreenBuffer& screen);
    Canvas(ScreenBuffer& screen, Point origin, Rect clip);

    // A canvas for the area `area` (relative to this one), clipped by this one's clip.
    Canvas sub(Rect area) const;
    Point origin() const { return origin_; }
    Rect clip() const { return clip_; } // in screen coordinates

    void put(int x, int y, std::uint8_t ch, std::uint8_t attr);
    void text(int x, int y, std::string_view cp850, std::uint8_t attr);
    void fill(Rect area, std::uint8_t ch, std::uint8_t attr);
    // A single-line box around `area`; the edges are the outermost cells of the area.
    void box(Rect area, std::uint8_t attr, bool doubleLine = false);
    // Only the attribute of the cells changes (menu highlights, shadows).
    void paint(Rect area, std::uint8_t attr);

  private:
    ScreenBuffer* screen_;
    Point origin_;
    Rect clip_;
};

// One run of changed cells on a row, first to last inclusive.
struct Span {
    int row = 0, first = 0, last = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

} // namespace ui
