#include "ui/terminal/screen_writer.h"

#include "ui/screen_diff.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace ui::terminal {
namespace {

// The parameters of an attribute sequence of the plain form ESC [ digits and semicolons m,
// which can be joined with others of that form into one; none for any other form.
std::optional<std::string_view> plainSgrParameters(std::string_view sequence) {
    if (sequence.size() < 3 || !sequence.starts_with("\x1b[") || sequence.back() != 'm')
        return std::nullopt;
    const auto parameters = sequence.substr(2, sequence.size() - 3);
    if (parameters.find_first_not_of("0123456789;") != std::string_view::npos)
        return std::nullopt;
    return parameters;
}

// The attribute sequences one after another, each run of plain ones joined into one.
std::string joinedSgr(const std::vector<std::string>& sequences) {
    std::string out;
    std::vector<std::string_view> run; // the plain sequences not yet written
    const auto flush = [&] {
        if (run.size() == 1)
            out += run.front();
        if (run.size() > 1) {
            out += "\x1b[";
            for (std::size_t i = 0; i < run.size(); ++i) {
                const auto parameters = *plainSgrParameters(run[i]);
                out += i > 0 ? ";" : "";
                out += parameters.empty() ? "0" : parameters; // an empty one means 0
            }
            out += 'm';
        }
        run.clear();
    };
    for (const std::string& sequence : sequences) {
        if (sequence.empty())
            continue;
        if (plainSgrParameters(sequence)) {
            run.push_back(sequence);
        } else {
            flush();
            out += sequence;
        }
    }
    flush();
    return out;
}

// Whether blanks written in the two styles look the same: the colour behind them decides.
bool blanksAlike(const CellStyle& a, const CellStyle& b) {
    return a.reverse == b.reverse &&
           (a.reverse ? a.foreground == b.foreground : a.background == b.background);
}

std::string repeated(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// The terminal as the palette drives it: direct colour in the one form every such terminal
// takes.
TerminalCapabilities drivenIn(TerminalCapabilities terminal, Palette palette) {
    if (palette == Palette::PcDirect)
        terminal.useDirectColour();
    return terminal;
}

} // namespace

ScreenWriter::ScreenWriter(const TerminalCapabilities& terminal, int columns, int rows,
                           Charset charset, std::optional<Palette> palette)
    : palette_(palette.value_or(paletteFor(terminal.colours, terminal.directColour, {}))),
      terminal_(drivenIn(terminal, palette_)), columns_(columns), rows_(rows),
      glyphs_(glyphTable(charset, terminal.alternateCharacters)),
      usesAlternate_(std::any_of(glyphs_.begin(), glyphs_.end(),
                                 [](const Glyph& glyph) { return glyph.alternate; })),
      resetEndsAlternate_(!terminal.exitAlternate.empty() &&
                          terminal.resetAttributes.find(terminal.exitAlternate) !=
                              std::string::npos) {
    for (int byte = 0; byte < 256; ++byte)
        styles_[byte] = styleFor(static_cast<std::uint8_t>(byte), palette_);
}

void ScreenWriter::resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    cursor_.reset();
    pen_.reset();
    caretShown_.reset();
}

// A glyph needs the pen's very attributes; a blank only the background it shows.
bool ScreenWriter::fitsPen(const CellStyle& style, bool blank) const {
    return pen_ && (blank ? blanksAlike(*pen_, style) : *pen_ == style);
}

// Bold and reverse video are turned off only by resetting every attribute; colours are set
// only where they change.
void ScreenWriter::setPen(const CellStyle& style) {
    const bool reset = !pen_ || (pen_->bold && !style.bold) || (pen_->reverse && !style.reverse);
    const CellStyle from = reset ? CellStyle{} : *pen_;
    std::vector<std::string> sequences;
    if (reset) {
        sequences.push_back(terminal_.resetAttributes);
        alternateChosen_ = alternateChosen_ && !resetEndsAlternate_;
    }
    if (style.bold && !from.bold)
        sequences.push_back(terminal_.boldOn);
    if (style.reverse && !from.reverse)
        sequences.push_back(terminal_.reverseOn);
    if (style.foreground >= 0 && style.foreground != from.foreground)
        sequences.push_back(terminal_.foreground(style.foreground));
    if (style.background >= 0 && style.background != from.background)
        sequences.push_back(terminal_.background(style.background));
    out_ += joinedSgr(sequences);
    pen_ = style;
}

// The shortest of: the absolute address, or a move along each axis by whatever the terminal
// has (a repeated single step, a counted step, an absolute row or column, a carriage return
// and a step right).
std::string ScreenWriter::shortestMove(Point from, Point to) const {
    if (from == to)
        return {};
    constexpr int kMostRepeats = 8;
    // The ways along each axis; an empty one is a way the terminal lacks, or no move at all.
    std::array<std::string, 3> vertical;
    std::array<std::string, 4> horizontal;
    const int dy = to.y - from.y, dx = to.x - from.x;
    if (dy != 0) {
        const std::string& step = dy > 0 ? terminal_.lineDown : terminal_.lineUp;
        if (!step.empty() && std::abs(dy) <= kMostRepeats)
            vertical[0] = repeated(step, std::abs(dy));
        vertical[1] = dy > 0 ? terminal_.down(dy) : terminal_.up(-dy);
        vertical[2] = terminal_.toRow(to.y);
    }
    if (dx != 0) {
        horizontal[0] = dx > 0 ? terminal_.right(dx) : terminal_.left(-dx);
        if (dx < 0 && !terminal_.charLeft.empty() && -dx <= kMostRepeats)
            horizontal[1] = repeated(terminal_.charLeft, -dx);
        horizontal[2] = terminal_.toColumn(to.x);
        if (!terminal_.carriageReturn.empty() && to.x == 0)
            horizontal[3] = terminal_.carriageReturn;
        else if (const std::string& right = terminal_.right(to.x);
                 !terminal_.carriageReturn.empty() && !right.empty())
            horizontal[3] = terminal_.carriageReturn + right;
    }
    std::string best = terminal_.cursorTo(to.y, to.x);
    for (const std::string& v : vertical) {
        if (v.empty() && dy != 0)
            continue;
        for (const std::string& h : horizontal) {
            if ((h.empty() && dx != 0) || v.size() + h.size() >= best.size())
                continue;
            best = v + h;
        }
        if (dy == 0)
            break; // the one way of not moving up or down
    }
    return best;
}

void ScreenWriter::moveTo(Point to) {
    if (cursor_ == to)
        return;
    out_ += cursor_ ? shortestMove(*cursor_, to) : terminal_.cursorTo(to.y, to.x);
    cursor_ = to;
}

void ScreenWriter::writeCell(const ScreenBuffer& screen, int x, int y) {
    // On a terminal that wraps at once, the bottom right cell would scroll the screen.
    if (terminal_.autoMargin && !terminal_.wrapsLate && y == rows_ - 1 && x == columns_ - 1)
        return;
    const Cell& cell = screen.at(x, y);
    const Glyph& glyph = glyphs_[cell.ch];
    moveTo({x, y});
    if (!fitsPen(styleOf(cell), glyph.blank()))
        setPen(styleOf(cell));
    chooseAlternate(glyph.alternate);
    out_ += glyph.bytes;
    // In the last column the cursor stays, or waits to wrap: where it is, is not sure.
    if (x + 1 < columns_)
        cursor_ = Point{x + 1, y};
    else
        cursor_.reset();
}

// A run of blanks that look alike is erased where that is shorter than spaces (and the move
// past it, when more follows): the erase leaves the cursor where it was.
void ScreenWriter::writeRun(const ScreenBuffer& screen, int y, int first, int last) {
    for (int x = first; x <= last;) {
        const Cell& cell = screen.at(x, y);
        const CellStyle& style = styleOf(cell);
        int end = x;
        if (glyphs_[cell.ch].blank()) {
            while (end < last && glyphs_[screen.at(end + 1, y).ch].blank() &&
                   blanksAlike(styleOf(screen.at(end + 1, y)), style))
                ++end;
        }
        const int n = end - x + 1;
        const bool erasable =
            n > 1 && !style.reverse && (terminal_.backgroundColourErase || style.background < 0);
        if (erasable) {
            std::string erase = terminal_.eraseCharacters(n);
            if (x + n == columns_ && !terminal_.eraseToEndOfLine.empty() &&
                (erase.empty() || terminal_.eraseToEndOfLine.size() < erase.size()))
                erase = terminal_.eraseToEndOfLine;
            const std::size_t after = end < last ? shortestMove({x, y}, {end + 1, y}).size() : 0;
            if (!erase.empty() && erase.size() + after < static_cast<std::size_t>(n)) {
                moveTo({x, y});
                if (!fitsPen(style, true))
                    setPen(style);
                out_ += erase;
                x = end + 1;
                continue;
            }
        }
        writeCell(screen, x, y);
        ++x;
    }
}

// Unchanged cells between two changed runs are written again when that is shorter than
// moving over them: those that need no change of attributes, and few.
bool ScreenWriter::gapIsCheaperWritten(const ScreenBuffer& screen, int y, int first,
                                       int last) const {
    if (cursor_ != Point{first, y})
        return false;
    const std::size_t move = shortestMove({first, y}, {last + 1, y}).size();
    std::size_t bytes = 0;
    for (int x = first; x <= last && bytes < move; ++x) {
        const Cell& cell = screen.at(x, y);
        const Glyph& glyph = glyphs_[cell.ch];
        if (!fitsPen(styleOf(cell), glyph.blank()) || glyph.alternate != alternateChosen_)
            return false;
        bytes += glyph.bytes.size();
    }
    return bytes < move;
}

void ScreenWriter::writeRow(const ScreenBuffer& screen, std::span<const Span> spans) {
    int written = -1; // the last column written on this row
    for (const Span& span : spans) {
        int first = std::max(span.first, 0);
        const int last = std::min({span.last, columns_ - 1, kScreenWidth - 1});
        if (first > last)
            continue;
        if (written >= 0 && first > written + 1 &&
            gapIsCheaperWritten(screen, span.row, written + 1, first - 1))
            first = written + 1;
        writeRun(screen, span.row, first, last);
        written = last;
    }
}

void ScreenWriter::chooseAlternate(bool alternate) {
    if (alternate == alternateChosen_)
        return;
    out_ += alternate ? terminal_.enterAlternate : terminal_.exitAlternate;
    alternateChosen_ = alternate;
}

void ScreenWriter::placeCaret(std::optional<Point> caret, int rows) {
    if (caret && caret->y >= 0 && caret->y < rows && caret->x >= 0 &&
        caret->x < std::min(columns_, kScreenWidth)) {
        moveTo(*caret);
        if (caretShown_ != true)
            out_ += terminal_.showCursor;
        caretShown_ = true;
    } else {
        if (caretShown_ != false)
            out_ += terminal_.hideCursor;
        caretShown_ = false;
    }
}

std::string ScreenWriter::update(const ScreenBuffer& screen, std::span<const Span> changed,
                                 std::optional<Point> caret, int rows) {
    rows = std::min({rows, rows_, kScreenHeight});
    std::vector<Span> spans;
    for (const Span& span : changed)
        if (span.row >= 0 && span.row < rows)
            spans.push_back(span);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.row != b.row ? a.row < b.row : a.first < b.first;
    });
    // Each row's spans, then the rows in screen order, except that a row whose first change
    // needs no change of attributes goes first: an arrow key in a list changes two rows of
    // two colours, and so needs one attribute change instead of two.
    std::vector<std::span<const Span>> byRow;
    for (std::size_t i = 0; i < spans.size();) {
        std::size_t end = i;
        while (end < spans.size() && spans[end].row == spans[i].row)
            ++end;
        byRow.emplace_back(spans.data() + i, end - i);
        i = end;
    }
    const auto fitsFirstCell = [&](std::span<const Span> row) {
        const Cell& cell = screen.at(std::max(row.front().first, 0), row.front().row);
        return fitsPen(styleOf(cell), glyphs_[cell.ch].blank());
    };
    while (!byRow.empty()) {
        auto next = std::find_if(byRow.begin(), byRow.end(), fitsFirstCell);
        if (next == byRow.end())
            next = byRow.begin();
        writeRow(screen, *next);
        byRow.erase(next);
    }
    placeCaret(caret, rows);
    return std::exchange(out_, {});
}

std::string ScreenWriter::redraw(const ScreenBuffer& screen, std::optional<Point> caret, int rows) {
    // The alternate set made ready first: some terminals need that before it can be chosen.
    out_ = usesAlternate_ ? terminal_.enableAlternate : std::string();
    chooseAlternate(false); // the reset below need not leave it
    out_ += terminal_.resetAttributes + terminal_.clearScreen;
    pen_ = terminal_.resetAttributes.empty() ? std::nullopt : std::optional(CellStyle{});
    cursor_ = terminal_.clearScreen.empty() ? std::nullopt : std::optional(Point{0, 0});
    caretShown_.reset();
    return update(screen, wholeScreen(), caret, rows);
}

std::string ScreenWriter::note(std::string_view text) {
    chooseAlternate(false);
    std::string out = std::exchange(out_, {}) + terminal_.resetAttributes + terminal_.clearScreen +
                      std::string(text) + terminal_.hideCursor;
    pen_ = CellStyle{};
    cursor_.reset();
    caretShown_ = false;
    return out;
}

} // namespace ui::terminal
