#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui::terminal {

// A model of an xterm-like terminal for tests and benchmarks: it takes the bytes a program
// sends and keeps the grid of cells they leave, so that what a program drew can be read back
// and compared. It knows what programs that drive a terminal through terminfo send (cursor
// moves and addressing, erases, insertions and deletions, scroll regions, SGR colours in the
// 8, 16 and 256 colour forms, the line drawing character set, automatic margins with the
// late wrap) and passes over everything else whole.
class VirtualTerminal {
  public:
    struct Cell {
        char32_t glyph = U' ';
        int foreground = -1, background = -1; // -1: the terminal's own
        bool bold = false, reverse = false;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    struct Cursor {
        int x = 0, y = 0;
    };

    VirtualTerminal(int columns, int rows);

    void feed(std::string_view bytes);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const Cell& at(int x, int y) const { return cells_[index(x, y)]; }
    // The characters of a row.
    std::u32string text(int y) const;
    Cursor cursor() const { return {x_, y_}; }
    bool cursorShown() const { return cursorShown_; }
    bool alternateScreen() const { return alternate_; }
    // Whether the cursor keys are to send their application forms (ESC O A and so on).
    bool applicationCursorKeys() const { return applicationCursorKeys_; }
    const std::vector<Cell>& cells() const { return cells_; }

  private:
    std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(columns_) + std::size_t(x);
    }
    void control(char c);
    void print(char32_t character);
    void escape(std::string_view sequence);
    void csi(std::string_view parameters, char final);
    void sgr(const std::vector<int>& parameters);
    void lineFeed();
    void scrollUp(int top, int bottom, int n);
    void scrollDown(int top, int bottom, int n);
    void erase(int x, int y, int n);
    Cell blank() const;

    int columns_, rows_;
    std::vector<Cell> cells_;
    int x_ = 0, y_ = 0;
    bool pendingWrap_ = false;
    bool autoWrap_ = true;
    bool cursorShown_ = true;
    bool alternate_ = false;
    bool applicationCursorKeys_ = false;
    int scrollTop_ = 0, scrollBottom_;
    Cell pen_;
    Cursor saved_{};
    bool lineDrawing_[2] = {false, false}; // G0 and G1
    int shifted_ = 0;                      // 0: G0, 1: G1
    char32_t last_ = U' ';                 // for REP
    std::string pending_;                  // an incomplete sequence or character
};

} // namespace ui::terminal
