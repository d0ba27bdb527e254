#pragma once

#include "ui/event.h"
#include "ui/screen.h"
#include "ui/text_area_buffer.h"
#include "ui/text_area_clipboard.h"
#include "ui/text_area_scroll_bar.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The editing of a multi-line text box, apart from any form: it takes keys, presses and the
// wheel, keeps the text, the caret, the selection and the view, and draws itself: the text,
// a vertical scroll bar down its right side and a horizontal one along its bottom, inside an
// optional single-line border. Lines are never wrapped; the view scrolls to keep the caret in
// sight. No edit makes the text longer than its length limit (at most, and unless told,
// text::kMaxStringLength bytes): one that would is refused whole.
class TextAreaEditor {
  public:
    // Refused: the edit would pass the length limit and nothing changed; the control
    // sounds the bell.
    enum class Outcome { Ignored, Done, Refused };

    TextAreaEditor(TextAreaClipboard& clipboard, int width, int height, bool border);

    // Takes the bytes as they are (cut at the length limit, which no text of the system
    // exceeds) and puts the caret at the start of the text with nothing selected.
    void setText(std::string_view bytes);
    const std::string& text() const { return buffer_.bytes(); }
    void resize(int width, int height);
    // A text set longer than the limit stays whole: edits that do not lengthen it still go.
    void setMaxLength(std::size_t length);

    Outcome key(const KeyEvent& event);
    // A press of the left button at a cell relative to the box's top-left corner: in the
    // text it places the caret; on a scroll bar it scrolls.
    Outcome press(Point cell);
    // Scrolls the view by `lines` (down when positive) and leaves the caret where it is.
    void wheel(int lines);

    // Draws the whole box onto `canvas`, whose origin is the box's top-left corner; the
    // selection shows (in the colours inverted) only while the box has the focus.
    void draw(Canvas& canvas, std::uint8_t attr, bool showSelection) const;
    // The caret's cell relative to the box's top-left corner; none while scrolled out of view.
    std::optional<Point> caretCell() const;

    std::size_t caret() const { return caret_; }
    std::string selectedText() const;
    int topLine() const { return top_; }
    int leftColumn() const { return left_; }

  private:
    struct Range {
        std::size_t from, to;
    };

    Rect view() const;
    TextAreaScrollBar verticalBar() const;
    TextAreaScrollBar horizontalBar() const;
    int rows() const;
    int columns() const;
    int maxTop() const;
    int maxLeft() const;

    Range selection() const;
    bool hasSelection() const { return anchor_ != caret_; }
    std::size_t stepBack(std::size_t position) const;
    std::size_t stepForward(std::size_t position) const;
    std::size_t verticalTarget(int lines) const;
    std::size_t positionUnder(Point cell) const;

    Outcome moveKey(const KeyEvent& event);
    Outcome editKey(const KeyEvent& event);
    Outcome moveTo(std::size_t position, bool extend, bool keepColumn = false);
    Outcome replace(Range range, std::string_view with);
    Outcome typeByte(std::uint8_t byte);
    Outcome erase(bool forward);
    Outcome scrollBarPress(const TextAreaScrollBar& bar, Point cell);
    void scrollTo(int top, int left);
    void keepCaretInView();
    void drawLine(Canvas& canvas, int line, int y, std::uint8_t attr, std::uint8_t selectedAttr,
                  Range selected) const;

    TextAreaClipboard* clipboard_;
    int width_, height_;
    bool border_;
    TextAreaBuffer buffer_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0; // the other end of the selection; equal to the caret when none
    int wantedColumn_ = 0;   // kept across Up, Down, PgUp and PgDn through shorter lines
    int top_ = 0, left_ = 0; // the first line and column in view
    bool overwrite_ = false; // Ins toggles
    std::size_t maxLength_;
};

} // namespace ui
