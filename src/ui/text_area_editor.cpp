#include "ui/text_area_editor.h"

#include "text/limits.h"

#include <algorithm>

namespace ui {

namespace {

constexpr std::uint8_t inverse(std::uint8_t attr) {
    return attribute(foreground(attr), background(attr));
}

} // namespace

TextAreaEditor::TextAreaEditor(TextAreaClipboard& clipboard, int width, int height, bool border)
    : clipboard_(&clipboard), width_(width), height_(height), border_(border),
      maxLength_(text::kMaxStringLength) {}

void TextAreaEditor::setMaxLength(std::size_t length) {
    maxLength_ = std::min(length, text::kMaxStringLength);
}

void TextAreaEditor::setText(std::string_view bytes) {
    buffer_ = TextAreaBuffer(std::string(bytes.substr(0, text::kMaxStringLength)));
    caret_ = anchor_ = 0;
    wantedColumn_ = top_ = left_ = 0;
}

void TextAreaEditor::resize(int width, int height) {
    width_ = width;
    height_ = height;
    keepCaretInView();
}

std::string TextAreaEditor::selectedText() const {
    const Range r = selection();
    return buffer_.bytes().substr(r.from, r.to - r.from);
}

// --- geometry ---

Rect TextAreaEditor::view() const {
    const int inset = border_ ? 1 : 0;
    return {inset, inset, width_ - 2 * inset - 1, height_ - 2 * inset - 1};
}

TextAreaScrollBar TextAreaEditor::verticalBar() const {
    const Rect v = view();
    return {{v.x + v.width, v.y, 1, v.height}, top_, maxTop()};
}

TextAreaScrollBar TextAreaEditor::horizontalBar() const {
    const Rect v = view();
    return {{v.x, v.y + v.height, v.width, 1}, left_, maxLeft()};
}

int TextAreaEditor::rows() const {
    return std::max(1, view().height);
}

int TextAreaEditor::columns() const {
    return std::max(1, view().width);
}

int TextAreaEditor::maxTop() const {
    return std::max(0, buffer_.lineCount() - rows());
}

int TextAreaEditor::maxLeft() const {
    // One column beyond the widest line, where the caret stands at its end.
    return std::max(0, buffer_.widestLine() + 1 - columns());
}

// --- positions ---

TextAreaEditor::Range TextAreaEditor::selection() const {
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

// One character back or forward; a line break counts as one character.
std::size_t TextAreaEditor::stepBack(std::size_t position) const {
    const int line = buffer_.lineOf(position);
    if (line > 0 && position == buffer_.lineStart(line))
        return buffer_.lineEnd(line - 1);
    return position > 0 ? position - 1 : 0;
}

std::size_t TextAreaEditor::stepForward(std::size_t position) const {
    const int line = buffer_.lineOf(position);
    if (position == buffer_.lineEnd(line))
        return line + 1 < buffer_.lineCount() ? buffer_.lineStart(line + 1) : position;
    return position + 1;
}

std::size_t TextAreaEditor::verticalTarget(int lines) const {
    const int line = std::clamp(buffer_.lineOf(caret_) + lines, 0, buffer_.lineCount() - 1);
    return buffer_.positionAt(line, wantedColumn_);
}

// The position under a cell of the text; below the last line it is on the last line.
std::size_t TextAreaEditor::positionUnder(Point cell) const {
    const Rect v = view();
    const int line = std::min(top_ + cell.y - v.y, buffer_.lineCount() - 1);
    return buffer_.positionAt(line, left_ + cell.x - v.x);
}

// --- keys ---

TextAreaEditor::Outcome TextAreaEditor::key(const KeyEvent& event) {
    if (event.shift & shift::Alt)
        return Outcome::Ignored;
    const Outcome edit = editKey(event);
    return edit != Outcome::Ignored ? edit : moveKey(event);
}

TextAreaEditor::Outcome TextAreaEditor::editKey(const KeyEvent& event) {
    // A typed character is inserted whatever its code: "!" is 33 like PgUp, and the glyph
    // of byte 13 is not Enter.
    if (event.typed)
        return typeByte(static_cast<std::uint8_t>(event.code));
    const bool shifted = event.shift & shift::Shift;
    const bool ctrl = event.shift & shift::Ctrl;
    if (event.code == key::Enter)
        return replace(selection(), "\r\n");
    if (event.code == key::Backspace)
        return erase(false);
    if (event.code == key::Delete) {
        if (shifted && hasSelection())
            clipboard_->bytes = selectedText();
        return erase(true);
    }
    if (event.code == key::Insert) {
        if (ctrl) {
            if (hasSelection())
                clipboard_->bytes = selectedText();
            return Outcome::Done;
        }
        if (shifted)
            return replace(selection(), clipboard_->bytes);
        overwrite_ = !overwrite_;
        return Outcome::Done;
    }
    return Outcome::Ignored;
}

TextAreaEditor::Outcome TextAreaEditor::moveKey(const KeyEvent& event) {
    const bool extend = event.shift & shift::Shift;
    const bool ctrl = event.shift & shift::Ctrl;
    const int line = buffer_.lineOf(caret_);
    switch (event.code) {
    case key::Left:
        return moveTo(stepBack(caret_), extend);
    case key::Right:
        return moveTo(stepForward(caret_), extend);
    case key::Up:
        return moveTo(verticalTarget(-1), extend, true);
    case key::Down:
        return moveTo(verticalTarget(1), extend, true);
    case key::Home:
        return moveTo(ctrl ? 0 : buffer_.lineStart(line), extend);
    case key::End:
        return moveTo(ctrl ? buffer_.size() : buffer_.lineEnd(line), extend);
    case key::PageUp:
        // The view moves by a page with the caret, so the caret keeps its row on the screen.
        scrollTo(top_ - rows(), left_);
        return moveTo(verticalTarget(-rows()), extend, true);
    case key::PageDown:
        scrollTo(top_ + rows(), left_);
        return moveTo(verticalTarget(rows()), extend, true);
    default:
        return Outcome::Ignored;
    }
}

TextAreaEditor::Outcome TextAreaEditor::moveTo(std::size_t position, bool extend, bool keepColumn) {
    caret_ = position;
    if (!extend)
        anchor_ = position;
    if (!keepColumn)
        wantedColumn_ = buffer_.columnOf(position);
    keepCaretInView();
    return Outcome::Done;
}

TextAreaEditor::Outcome TextAreaEditor::replace(Range range, std::string_view with) {
    const std::size_t length = buffer_.size() - (range.to - range.from) + with.size();
    if (length > maxLength_ && length > buffer_.size())
        return Outcome::Refused;
    buffer_.replace(range.from, range.to, with);
    std::size_t position = range.from + with.size();
    // Joining a lone CR to a lone LF makes a line break; the caret may not stand inside it.
    if (buffer_.insideLineBreak(position))
        --position;
    return moveTo(position, false);
}

TextAreaEditor::Outcome TextAreaEditor::typeByte(std::uint8_t byte) {
    const std::string with(1, static_cast<char>(byte));
    const bool overwrites =
        overwrite_ && !hasSelection() && caret_ < buffer_.lineEnd(buffer_.lineOf(caret_));
    return replace(overwrites ? Range{caret_, caret_ + 1} : selection(), with);
}

TextAreaEditor::Outcome TextAreaEditor::erase(bool forward) {
    if (hasSelection())
        return replace(selection(), "");
    if (forward)
        return replace({caret_, stepForward(caret_)}, "");
    return replace({stepBack(caret_), caret_}, "");
}

// --- mouse ---

TextAreaEditor::Outcome TextAreaEditor::press(Point cell) {
    if (view().contains(cell))
        return moveTo(positionUnder(cell), false);
    if (verticalBar().area.contains(cell))
        return scrollBarPress(verticalBar(), cell);
    if (horizontalBar().area.contains(cell))
        return scrollBarPress(horizontalBar(), cell);
    return Outcome::Ignored;
}

void TextAreaEditor::wheel(int lines) {
    scrollTo(top_ + lines, left_);
}

// The arrows scroll by a line or a column, the track by a page; the caret stays where it is.
TextAreaEditor::Outcome TextAreaEditor::scrollBarPress(const TextAreaScrollBar& bar, Point cell) {
    const int page = bar.vertical() ? rows() : columns();
    int by = 0;
    switch (bar.partAt(cell)) {
    case TextAreaScrollBar::Part::ArrowBack:
        by = -1;
        break;
    case TextAreaScrollBar::Part::ArrowForward:
        by = 1;
        break;
    case TextAreaScrollBar::Part::TrackBack:
        by = -page;
        break;
    case TextAreaScrollBar::Part::TrackForward:
        by = page;
        break;
    case TextAreaScrollBar::Part::Thumb:
    case TextAreaScrollBar::Part::None:
        break;
    }
    if (bar.vertical())
        scrollTo(top_ + by, left_);
    else
        scrollTo(top_, left_ + by);
    return Outcome::Done;
}

void TextAreaEditor::scrollTo(int top, int left) {
    top_ = std::clamp(top, 0, maxTop());
    left_ = std::clamp(left, 0, maxLeft());
}

void TextAreaEditor::keepCaretInView() {
    const int line = buffer_.lineOf(caret_);
    const int column = buffer_.columnOf(caret_);
    top_ = std::clamp(top_, line - rows() + 1, line);
    // A caret that leaves the view to the left brings a quarter of a view of the text before
    // it along, so that the end of a short line is seen, not only the caret after it.
    if (column < left_)
        left_ = std::max(0, column - columns() / 4);
    else
        left_ = std::max(left_, column - columns() + 1);
}

// --- drawing ---

void TextAreaEditor::draw(Canvas& canvas, std::uint8_t attr, bool showSelection) const {
    canvas.fill({0, 0, width_, height_}, ' ', attr);
    if (border_)
        canvas.box({0, 0, width_, height_}, attr);
    const Rect v = view();
    const std::uint8_t selectedAttr = inverse(attr);
    const Range selected = showSelection ? selection() : Range{0, 0};
    for (int row = 0; row < v.height && top_ + row < buffer_.lineCount(); ++row)
        drawLine(canvas, top_ + row, v.y + row, attr, selectedAttr, selected);
    verticalBar().draw(canvas, attr);
    horizontalBar().draw(canvas, attr);
}

void TextAreaEditor::drawLine(Canvas& canvas, int line, int y, std::uint8_t attr,
                              std::uint8_t selectedAttr, Range sel) const {
    const Rect v = view();
    const int right = left_ + v.width;
    const std::string& bytes = buffer_.bytes();
    const std::size_t end = buffer_.lineEnd(line);
    auto put = [&](int column, std::uint8_t ch, bool selected) {
        if (column >= left_ && column < right)
            canvas.put(v.x + column - left_, y, ch, selected ? selectedAttr : attr);
    };
    // From the character at the view's left edge: a long line is not walked from its start.
    std::size_t p = buffer_.positionAt(line, left_);
    int column = buffer_.columnOf(p);
    for (; p < end && column < right; ++p) {
        const int cells = TextAreaBuffer::cellsOf(bytes[p], column);
        // The cell holds the byte itself; the back end shows it through the code page.
        const auto ch = bytes[p] == '\t' ? std::uint8_t{' '} : static_cast<std::uint8_t>(bytes[p]);
        const bool selected = p >= sel.from && p < sel.to;
        for (int i = 0; i < cells; ++i)
            put(column + i, ch, selected);
        column += cells;
    }
    // A selected line break shows as one marked cell after the line's end.
    if (line + 1 < buffer_.lineCount() && end >= sel.from && end < sel.to)
        put(column, ' ', true);
}

std::optional<Point> TextAreaEditor::caretCell() const {
    const Rect v = view();
    const int row = buffer_.lineOf(caret_) - top_;
    const int column = buffer_.columnOf(caret_) - left_;
    if (row < 0 || row >= v.height || column < 0 || column >= v.width)
        return std::nullopt;
    return Point{v.x + column, v.y + row};
}

} // namespace ui
