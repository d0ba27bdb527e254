#pragma once

#include "ui/screen.h"
#include "ui/terminal/colour_style.h"
#include "ui/terminal/glyph_table.h"
#include "ui/terminal/terminal_capabilities.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui::terminal {

// Turns the cells of the screen into the bytes that show them on a terminal. It keeps track
// of the terminal's cursor, attributes and caret, so that an update sends only the changed
// cells, with the shortest cursor move the terminal has, an attribute change only where the
// colours change (none for a blank whose background stays), erases for runs of blanks where
// the terminal erases in the current background, and the changed rows in the order that
// saves attribute changes.
//
// The terminal's line feed must move straight down, without a carriage return (the back
// end's terminal mode sees to it).
class ScreenWriter {
  public:
    // The cells' characters are shown as `charset` has them (see glyphTable), their colours in
    // `palette`; without one, in the palette the terminal's colours give (paletteFor).
    ScreenWriter(const TerminalCapabilities& terminal, int columns, int rows,
                 Charset charset = Charset::Utf8, std::optional<Palette> palette = std::nullopt);

    Palette palette() const { return palette_; }

    // The terminal's size changed; what it shows is unknown until the next redraw.
    void resize(int columns, int rows);
    // Clears the terminal and shows the first `rows` rows of the screen and the caret.
    std::string redraw(const ScreenBuffer& screen, std::optional<Point> caret, int rows);
    // From the screen of the previous update or redraw to this one: the cells of `changed`
    // within the first `rows` rows, and the caret. Every other cell is as shown already.
    std::string update(const ScreenBuffer& screen, std::span<const Span> changed,
                       std::optional<Point> caret, int rows);
    // Clears the terminal and shows a line of plain text at its top left, without a caret.
    std::string note(std::string_view text);

  private:
    bool fitsPen(const CellStyle& style, bool blank) const;
    void setPen(const CellStyle& style);
    std::string shortestMove(Point from, Point to) const;
    void moveTo(Point to);
    void writeCell(const ScreenBuffer& screen, int x, int y);
    void writeRun(const ScreenBuffer& screen, int y, int first, int last);
    void writeRow(const ScreenBuffer& screen, std::span<const Span> spans);
    bool gapIsCheaperWritten(const ScreenBuffer& screen, int y, int first, int last) const;
    void placeCaret(std::optional<Point> caret, int rows);
    void chooseAlternate(bool alternate);
    const CellStyle& styleOf(const Cell& cell) const { return styles_[cell.attr]; }

    Palette palette_;
    TerminalCapabilities terminal_;
    int columns_, rows_;
    std::array<CellStyle, 256> styles_;
    GlyphTable glyphs_;
    bool usesAlternate_;           // some glyph is in the alternate character set
    bool resetEndsAlternate_;      // resetting the attributes leaves that set, as it does mostly
    std::optional<Point> cursor_;  // none: unknown
    std::optional<CellStyle> pen_; // the attributes the terminal writes with
    bool alternateChosen_ = false; // as the shell leaves it
    std::optional<bool> caretShown_;
    std::string out_;
};

} // namespace ui::terminal
