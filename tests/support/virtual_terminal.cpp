#include "support/virtual_terminal.h"

#include "text/utf8.h"

#include <algorithm>

namespace ui::terminal {
namespace {

// The DEC special graphics set, which takes the place of 0x60 to 0x7E while it is chosen.
constexpr char32_t kLineDrawing[] = {
    U'◆', U'▒', U'␉', U'␌', U'␍', U'␊', U'°', U'±', U'␤', U'␋', U'┘', U'┐', U'┌', U'└', U'┼', U'⎺',
    U'⎻', U'─', U'⎼', U'⎽', U'├', U'┤', U'┴', U'┬', U'│', U'≤', U'≥', U'π', U'≠', U'£', U'·'};

// Where the escape sequence that starts at `start` ends (one past it), or npos while it is
// incomplete.
std::size_t sequenceEnd(std::string_view s, std::size_t start) {
    if (start + 1 >= s.size())
        return std::string_view::npos;
    const char kind = s[start + 1];
    if (kind == '[') {
        for (std::size_t i = start + 2; i < s.size(); ++i)
            if (s[i] >= 0x40 && s[i] <= 0x7E)
                return i + 1;
        return std::string_view::npos;
    }
    if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {
        for (std::size_t i = start + 2; i < s.size(); ++i) {
            if (s[i] == '\a')
                return i + 1;
            if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '\\')
                return i + 2;
        }
        return std::string_view::npos;
    }
    if (std::string_view("()*+#% ").find(kind) != std::string_view::npos)
        return start + 3 <= s.size() ? start + 3 : std::string_view::npos;
    return start + 2;
}

std::vector<int> numbersOf(std::string_view parameters) {
    std::vector<int> numbers;
    if (parameters.empty())
        return numbers;
    int value = -1;
    for (const char c : parameters) {
        if (c == ';' || c == ':') {
            numbers.push_back(value);
            value = -1;
        } else if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        }
    }
    numbers.push_back(value);
    return numbers;
}

} // namespace

VirtualTerminal::VirtualTerminal(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(std::size_t(columns) * std::size_t(rows)),
      scrollBottom_(rows - 1) {}

std::u32string VirtualTerminal::text(int y) const {
    std::u32string out;
    for (int x = 0; x < columns_; ++x)
        out += at(x, y).glyph;
    return out;
}

VirtualTerminal::Cell VirtualTerminal::blank() const {
    Cell cell;
    cell.background = pen_.background; // erases fill with the current background
    return cell;
}

void VirtualTerminal::feed(std::string_view bytes) {
    pending_ += bytes;
    const std::string_view s = pending_;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0x1B) {
            const std::size_t end = sequenceEnd(s, i);
            if (end == std::string_view::npos)
                break;
            escape(s.substr(i, end - i));
            i = end;
        } else if (c < 0x20 || c == 0x7F) {
            control(static_cast<char>(c));
            ++i;
        } else {
            const text::Utf8Character character = text::firstUtf8Character(s.substr(i));
            if (character.kind == text::Utf8Character::Kind::Incomplete)
                break;
            print(character.kind == text::Utf8Character::Kind::Character ? character.value
                                                                         : U'\uFFFD');
            i += std::max<std::size_t>(character.length, 1);
        }
    }
    pending_.erase(0, i);
}

void VirtualTerminal::control(char c) {
    if (c == '\a')
        return;
    pendingWrap_ = false;
    switch (c) {
    case '\r':
        x_ = 0;
        break;
    case '\n':
    case '\v':
    case '\f':
        lineFeed();
        break;
    case '\b':
        x_ = std::max(0, x_ - 1);
        break;
    case '\t':
        x_ = std::min(columns_ - 1, (x_ / 8 + 1) * 8);
        break;
    case '\x0e':
        shifted_ = 1;
        break;
    case '\x0f':
        shifted_ = 0;
        break;
    default:
        break;
    }
}

void VirtualTerminal::print(char32_t character) {
    if (lineDrawing_[shifted_] && character >= 0x60 && character <= 0x7E)
        character = kLineDrawing[character - 0x60];
    if (pendingWrap_) {
        x_ = 0;
        lineFeed();
        pendingWrap_ = false;
    }
    Cell cell = pen_;
    cell.glyph = character;
    cells_[index(x_, y_)] = cell;
    last_ = character;
    if (x_ + 1 < columns_)
        ++x_;
    else
        pendingWrap_ = autoWrap_;
}

void VirtualTerminal::lineFeed() {
    if (y_ == scrollBottom_)
        scrollUp(scrollTop_, scrollBottom_, 1);
    else if (y_ < rows_ - 1)
        ++y_;
}

void VirtualTerminal::scrollUp(int top, int bottom, int n) {
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < columns_; ++x)
            cells_[index(x, y)] = y + n <= bottom ? cells_[index(x, y + n)] : blank();
}

void VirtualTerminal::scrollDown(int top, int bottom, int n) {
    for (int y = bottom; y >= top; --y)
        for (int x = 0; x < columns_; ++x)
            cells_[index(x, y)] = y - n >= top ? cells_[index(x, y - n)] : blank();
}

void VirtualTerminal::erase(int x, int y, int n) {
    for (int i = std::max(x, 0); i < std::min(x + n, columns_); ++i)
        cells_[index(i, y)] = blank();
}

void VirtualTerminal::escape(std::string_view sequence) {
    const char kind = sequence[1];
    if (kind == '[') {
        csi(sequence.substr(2, sequence.size() - 3), sequence.back());
    } else if (kind == '(' || kind == ')') {
        lineDrawing_[kind == ')'] = sequence.size() > 2 && sequence[2] == '0';
    } else if (kind == '7') {
        saved_ = {x_, y_};
    } else if (kind == '8') {
        x_ = saved_.x;
        y_ = saved_.y;
        pendingWrap_ = false;
    } else if (kind == 'M') {
        if (y_ == scrollTop_)
            scrollDown(scrollTop_, scrollBottom_, 1);
        else if (y_ > 0)
            --y_;
    } else if (kind == 'D' || kind == 'E') {
        if (kind == 'E')
            x_ = 0;
        lineFeed();
    } else if (kind == 'c') {
        *this = VirtualTerminal(columns_, rows_);
    }
}

void VirtualTerminal::csi(std::string_view parameters, char final) {
    const bool isPrivate = !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>');
    const std::vector<int> numbers = numbersOf(isPrivate ? parameters.substr(1) : parameters);
    const auto arg = [&](std::size_t i, int otherwise) {
        return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : otherwise;
    };
    const int n = std::max(1, arg(0, 1));
    if (isPrivate) {
        if (final != 'h' && final != 'l')
            return;
        const bool on = final == 'h';
        for (const int mode : numbers) {
            if (mode == 1)
                applicationCursorKeys_ = on;
            else if (mode == 25)
                cursorShown_ = on;
            else if (mode == 7)
                autoWrap_ = on;
            else if (mode == 1049 || mode == 1047 || mode == 47) {
                alternate_ = on;
                std::fill(cells_.begin(), cells_.end(), Cell{});
            }
        }
        return;
    }
    if (final != 'm' && final != 'b')
        pendingWrap_ = false;
    switch (final) {
    case 'H':
    case 'f':
        y_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
        x_ = std::clamp(arg(1, 1) - 1, 0, columns_ - 1);
        break;
    case 'A':
        y_ = std::max(0, y_ - n);
        break;
    case 'B':
        y_ = std::min(rows_ - 1, y_ + n);
        break;
    case 'C':
        x_ = std::min(columns_ - 1, x_ + n);
        break;
    case 'D':
        x_ = std::max(0, x_ - n);
        break;
    case 'E':
        y_ = std::min(rows_ - 1, y_ + n);
        x_ = 0;
        break;
    case 'F':
        y_ = std::max(0, y_ - n);
        x_ = 0;
        break;
    case 'G':
    case '`':
        x_ = std::clamp(n - 1, 0, columns_ - 1);
        break;
    case 'd':
        y_ = std::clamp(n - 1, 0, rows_ - 1);
        break;
    case 'J': {
        const int what = arg(0, 0);
        if (what == 0) {
            erase(x_, y_, columns_ - x_);
            for (int y = y_ + 1; y < rows_; ++y)
                erase(0, y, columns_);
        } else if (what == 1) {
            for (int y = 0; y < y_; ++y)
                erase(0, y, columns_);
            erase(0, y_, x_ + 1);
        } else {
            for (int y = 0; y < rows_; ++y)
                erase(0, y, columns_);
        }
        break;
    }
    case 'K': {
        const int what = arg(0, 0);
        if (what == 0)
            erase(x_, y_, columns_ - x_);
        else if (what == 1)
            erase(0, y_, x_ + 1);
        else
            erase(0, y_, columns_);
        break;
    }
    case 'X':
        erase(x_, y_, n);
        break;
    case 'P':
    case '@': {
        auto row = cells_.begin() + static_cast<std::ptrdiff_t>(index(0, y_));
        const int count = std::min(n, columns_ - x_);
        if (final == 'P') {
            std::rotate(row + x_, row + x_ + count, row + columns_);
            std::fill(row + columns_ - count, row + columns_, blank());
        } else {
            std::rotate(row + x_, row + columns_ - count, row + columns_);
            std::fill(row + x_, row + x_ + count, blank());
        }
        break;
    }
    case 'L':
        if (y_ >= scrollTop_ && y_ <= scrollBottom_)
            scrollDown(y_, scrollBottom_, n);
        break;
    case 'M':
        if (y_ >= scrollTop_ && y_ <= scrollBottom_)
            scrollUp(y_, scrollBottom_, n);
        break;
    case 'S':
        scrollUp(scrollTop_, scrollBottom_, n);
        break;
    case 'T':
        scrollDown(scrollTop_, scrollBottom_, n);
        break;
    case 'm':
        sgr(numbers);
        break;
    case 'r':
        scrollTop_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
        scrollBottom_ = std::clamp(arg(1, rows_) - 1, scrollTop_, rows_ - 1);
        x_ = y_ = 0;
        break;
    case 'b':
        for (int i = 0; i < n; ++i)
            print(last_);
        break;
    case 's':
        saved_ = {x_, y_};
        break;
    case 'u':
        x_ = saved_.x;
        y_ = saved_.y;
        break;
    default:
        break;
    }
}

void VirtualTerminal::sgr(const std::vector<int>& parameters) {
    if (parameters.empty()) {
        pen_ = Cell{};
        return;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int p = std::max(parameters[i], 0);
        if (p == 0) {
            pen_ = Cell{};
        } else if (p == 1) {
            pen_.bold = true;
        } else if (p == 22) {
            pen_.bold = false;
        } else if (p == 7) {
            pen_.reverse = true;
        } else if (p == 27) {
            pen_.reverse = false;
        } else if (p >= 30 && p <= 37) {
            pen_.foreground = p - 30;
        } else if (p == 39) {
            pen_.foreground = -1;
        } else if (p >= 40 && p <= 47) {
            pen_.background = p - 40;
        } else if (p == 49) {
            pen_.background = -1;
        } else if (p >= 90 && p <= 97) {
            pen_.foreground = p - 90 + 8;
        } else if (p >= 100 && p <= 107) {
            pen_.background = p - 100 + 8;
        } else if ((p == 38 || p == 48) && i + 1 < parameters.size()) {
            int& colour = p == 38 ? pen_.foreground : pen_.background;
            if (parameters[i + 1] == 5 && i + 2 < parameters.size()) {
                colour = parameters[i + 2];
                i += 2;
            } else if (parameters[i + 1] == 2 && i + 4 < parameters.size()) {
                colour =
                    256 + (parameters[i + 2] << 16 | parameters[i + 3] << 8 | parameters[i + 4]);
                i += 4;
            }
        }
    }
}

} // namespace ui::terminal
