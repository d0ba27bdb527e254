#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The text of a multi-line text box: the bytes exactly as they were given, with the lines
// found at CR LF pairs only. Any other byte (a lone CR or LF, a NUL, a tab, any code page 850
// byte) is just a character of its line, so a text that was not edited comes back byte for
// byte. Positions are byte offsets into the text, 0 to size().
class TextAreaBuffer {
  public:
    static constexpr int kTabWidth = 8;
    // The columns a byte takes when it starts at `column`: a tab reaches the next tab stop.
    static int cellsOf(char byte, int column) {
        return byte == '\t' ? kTabWidth - column % kTabWidth : 1;
    }

    explicit TextAreaBuffer(std::string bytes = {});

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    int lineCount() const { return static_cast<int>(lineStarts_.size()); }
    std::size_t lineStart(int line) const { return lineStarts_[line]; }
    // Where the line's characters end: at its CR LF, or at the end of the text.
    std::size_t lineEnd(int line) const;
    int lineOf(std::size_t position) const;
    // A position between the CR and the LF of a line break, where no caret may stand.
    bool insideLineBreak(std::size_t position) const;

    // Screen columns within the line, with a tab reaching to the next multiple of kTabWidth.
    int columnOf(std::size_t position) const;
    // The position on `line` whose character covers `column` (the line's end beyond it), so
    // that a caret put there stands at `column` or just left of it.
    std::size_t positionAt(int line, int column) const;
    // The width in columns of the longest line, for the horizontal scroll range.
    int widestLine() const { return widest_; }

    // Replaces the bytes [from, to) and finds the lines again: an edit can make or break a CR
    // LF pair on either side of it, so the lines are never patched by guesswork.
    void replace(std::size_t from, std::size_t to, std::string_view with);

  private:
    void findLines();
    int lineWidth(std::size_t from, std::size_t to) const;

    std::string bytes_;
    std::vector<std::size_t> lineStarts_;
    int widest_ = 0;
};

} // namespace ui
