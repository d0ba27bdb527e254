#include "ui/text_area.h"

#include "text/limits.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int kWheelLines = 3;

constexpr std::uint8_t inverse(std::uint8_t attr) {
    return attribute(foreground(attr), background(attr));
}

} // namespace

TextArea::TextArea(TextAreaClipboard& clipboard, int width, int height, TextAreaFrame frame)
    : clipboard_(&clipboard), frame_(frame), width_(width), height_(height) {}

void TextArea::setText(std::string_view bytes) {
    buffer_ = TextAreaBuffer(std::string(bytes.substr(0, text::kMaxStringLength)));
    caret_ = anchor_ = 0;
    wantedColumn_ = top_ = left_ = 0;
}

void TextArea::resize(int width, int height) {
    width_ = width;
    height_ = height;
    keepCaretInView();
}

std::string TextArea::selectedText() const {
    const Range r = selection();
    return buffer_.bytes().substr(r.from, r.to - r.from);
}

// --- geometry ---

Rect TextArea::view() const {
    const int inset = frame_.border ? 1 : 0;
    return {inset, inset, width_ - 2 * inset - (frame_.verticalBar ? 1 : 0),
            height_ - 2 * inset - (frame_.horizontalBar ? 1 : 0)};
}

TextAreaScrollBar TextArea::verticalBar() const {
    const Rect v = view();
    return {{v.x + v.width, v.y, 1, v.height}, top_, maxTop()};
}

TextAreaScrollBar TextArea::horizontalBar() const {
    const Rect v = view();
    return {{v.x, v.y + v.height, v.width, 1}, left_, maxLeft()};
}

int TextArea::rows() const {
    return std::max(1, view().height);
}

int TextArea::columns() const {
    return std::max(1, view().width);
}

int TextArea::maxTop() const {
    return std::max(0, buffer_.lineCount() - rows());
}

int TextArea::maxLeft() const {
    // One column beyond the widest line, where the caret stands at its end.
    return std::max(0, buffer_.widestLine() + 1 - columns());
}

// --- positions ---

TextArea::Range TextArea::selection() const {
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

// One character back or forward; a line break counts as one character.
std::size_t TextArea::stepBack(std::size_t position) const {
    const int line = buffer_.lineOf(position);
    if (line > 0 && position == buffer_.lineStart(line))
        return buffer_.lineEnd(line - 1);
    return position > 0 ? position - 1 : 0;
}

std::size_t TextArea::stepForward(std::size_t position) const {
    const int line = buffer_.lineOf(position);
    if (position == buffer_.lineEnd(line))
        return line + 1 < buffer_.lineCount() ? buffer_.lineStart(line + 1) : position;
    return position + 1;
}

std::size_t TextArea::verticalTarget(int lines) const {
    const int line = std::clamp(buffer_.lineOf(caret_) + lines, 0, buffer_.lineCount() - 1);
    return buffer_.positionAt(line, wantedColumn_);
}

// The position under a cell of the box; a cell just outside the text (a drag past its edge)
// reaches one line or column beyond the view, so that the view follows.
std::size_t TextArea::positionUnder(Point cell) const {
    const Rect v = view();
    const int row = std::clamp(cell.y - v.y, -1, rows());
    const int column = std::clamp(cell.x - v.x, -1, columns());
    const int line = std::clamp(top_ + row, 0, buffer_.lineCount() - 1);
    return buffer_.positionAt(line, std::max(0, left_ + column));
}

// --- keys ---

TextArea::Outcome TextArea::key(const KeyEvent& event) {
    if (event.shift & shift::Alt)
        return Outcome::Ignored;
    const Outcome edit = editKey(event);
    return edit != Outcome::Ignored ? edit : moveKey(event);
}

TextArea::Outcome TextArea::editKey(const KeyEvent& event) {
    const bool shifted = event.shift & shift::Shift;
    const bool ctrl = event.shift & shift::Ctrl;
    switch (event.code) {
    case key::Enter:
        return replace(selection(), "\r\n");
    case key::Backspace:
        return erase(false);
    case key::Escape:
    case key::Tab:
        return Outcome::Ignored;
    default:
        break;
    }
    if (event.typed)
        return typeByte(static_cast<std::uint8_t>(event.code));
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

TextArea::Outcome TextArea::moveKey(const KeyEvent& event) {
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

TextArea::Outcome TextArea::moveTo(std::size_t position, bool extend, bool keepColumn) {
    caret_ = position;
    if (!extend)
        anchor_ = position;
    if (!keepColumn)
        wantedColumn_ = buffer_.columnOf(position);
    keepCaretInView();
    return Outcome::Done;
}

TextArea::Outcome TextArea::replace(Range range, std::string_view with) {
    const std::size_t length = buffer_.size() - (range.to - range.from) + with.size();
    if (length > text::kMaxStringLength)
        return Outcome::Refused;
    buffer_.replace(range.from, range.to, with);
    std::size_t position = range.from + with.size();
    // Joining a lone CR to a lone LF makes a line break; the caret may not stand inside it.
    if (buffer_.insideLineBreak(position))
        --position;
    return moveTo(position, false);
}

TextArea::Outcome TextArea::typeByte(std::uint8_t byte) {
    const std::string with(1, static_cast<char>(byte));
    const bool overwrites =
        overwrite_ && !hasSelection() && caret_ < buffer_.lineEnd(buffer_.lineOf(caret_));
    return replace(overwrites ? Range{caret_, caret_ + 1} : selection(), with);
}

TextArea::Outcome TextArea::erase(bool forward) {
    if (hasSelection())
        return replace(selection(), "");
    if (forward)
        return replace({caret_, stepForward(caret_)}, "");
    return replace({stepBack(caret_), caret_}, "");
}

// --- mouse ---

TextArea::Outcome TextArea::mouse(const MouseEvent& event) {
    const Point cell{event.x, event.y};
    switch (event.kind) {
    case MouseEvent::Kind::WheelUp:
        scrollTo(top_ - kWheelLines, left_);
        return Outcome::Done;
    case MouseEvent::Kind::WheelDown:
        scrollTo(top_ + kWheelLines, left_);
        return Outcome::Done;
    case MouseEvent::Kind::Release:
        dragging_ = false;
        return Outcome::Done;
    case MouseEvent::Kind::Drag:
        return dragging_ ? moveTo(positionUnder(cell), true) : Outcome::Ignored;
    case MouseEvent::Kind::Press:
        break;
    }
    if (event.button != 1)
        return Outcome::Ignored;
    if (view().contains(cell)) {
        dragging_ = true;
        return moveTo(positionUnder(cell), false);
    }
    if (frame_.verticalBar && verticalBar().area.contains(cell))
        return scrollBarPress(verticalBar(), cell);
    if (frame_.horizontalBar && horizontalBar().area.contains(cell))
        return scrollBarPress(horizontalBar(), cell);
    return Outcome::Ignored;
}

// The arrows scroll by a line or a column, the track by a page; the caret stays where it is.
TextArea::Outcome TextArea::scrollBarPress(const TextAreaScrollBar& bar, Point cell) {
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

void TextArea::scrollTo(int top, int left) {
    top_ = std::clamp(top, 0, maxTop());
    left_ = std::clamp(left, 0, maxLeft());
}

void TextArea::keepCaretInView() {
    const int line = buffer_.lineOf(caret_);
    const int column = buffer_.columnOf(caret_);
    top_ = std::clamp(top_, line - rows() + 1, line);
    left_ = std::clamp(left_, column - columns() + 1, column);
}

// --- drawing ---

void TextArea::draw(Canvas& canvas, std::uint8_t attr) const {
    canvas.fill({0, 0, width_, height_}, ' ', attr);
    if (frame_.border)
        canvas.box({0, 0, width_, height_}, attr);
    const Rect v = view();
    const std::uint8_t selectedAttr = inverse(attr);
    for (int row = 0; row < v.height && top_ + row < buffer_.lineCount(); ++row)
        drawLine(canvas, top_ + row, v.y + row, attr, selectedAttr);
    if (frame_.verticalBar)
        verticalBar().draw(canvas, attr);
    if (frame_.horizontalBar)
        horizontalBar().draw(canvas, attr);
}

void TextArea::drawLine(Canvas& canvas, int line, int y, std::uint8_t attr,
                        std::uint8_t selectedAttr) const {
    const Rect v = view();
    const Range sel = selection();
    const int right = left_ + v.width;
    const std::string& bytes = buffer_.bytes();
    const std::size_t end = buffer_.lineEnd(line);
    auto put = [&](int column, std::uint8_t ch, bool selected) {
        if (column >= left_ && column < right)
            canvas.put(v.x + column - left_, y, ch, selected ? selectedAttr : attr);
    };
    int column = 0;
    for (std::size_t p = buffer_.lineStart(line); p < end && column < right; ++p) {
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

std::optional<Point> TextArea::caretCell() const {
    const Rect v = view();
    const int row = buffer_.lineOf(caret_) - top_;
    const int column = buffer_.columnOf(caret_) - left_;
    if (row < 0 || row >= v.height || column < 0 || column >= v.width)
        return std::nullopt;
    return Point{v.x + column, v.y + row};
}

} // namespace ui
