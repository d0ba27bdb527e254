#include "ui/list_box.h"

#include "text/cp850.h"
#include "text/run_time_error.h"
#include "ui/form_window.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace ui {

const ControlKind ListBox::kind{&independentFactory<ListBox>};

namespace {

// The scroll bar's glyphs in code page 850.
constexpr std::uint8_t kArrowUp = 0x1E;
constexpr std::uint8_t kArrowDown = 0x1F;
constexpr std::uint8_t kTrack = 0xB0;
constexpr std::uint8_t kThumb = 0xDB;

[[noreturn]] void badIndex() {
    throw text::RunTimeError(text::ErrorCode::InvalidPropertyArrayIndex);
}

// The order of a sorted list is text::compareIgnoringCase's: the texts upper-cased, compared
// byte by byte, then by length. Here it is taken eight bytes at a time, each eight as one
// number (zeros past the end), which orders them the same way.
std::uint64_t foldedWord(std::string_view item, std::size_t offset) {
    static const auto fold = [] {
        std::array<std::uint8_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte)
            table[static_cast<std::size_t>(byte)] =
                text::upperCase(static_cast<std::uint8_t>(byte));
        return table;
    }();
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighBits = 0x80 * kOnes;
    if (offset + 8 <= item.size()) {
        std::uint64_t word;
        std::memcpy(&word, item.data() + offset, 8);
        if ((word & kHighBits) == 0) {
            // Eight ASCII bytes: upper-casing takes 0x20 off each of a to z. A byte plus 0x1F
            // reaches the high bit from 'a' on, plus 0x05 from past 'z' on, without a carry.
            const std::uint64_t fromA = word + (0x80 - 'a') * kOnes;
            const std::uint64_t pastZ = word + (0x80 - 'z' - 1) * kOnes;
            word -= (fromA & ~pastZ & kHighBits) >> 2;
            return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
        }
    }
    std::uint64_t word = 0;
    for (std::size_t i = offset; i < offset + 8; ++i)
        word = word << 8 | (i < item.size() ? fold[static_cast<std::uint8_t>(item[i])] : 0u);
    return word;
}

// Below 0, 0 or above as a sorts before, with or after b, from byte `from` on (a multiple of
// eight: the bytes before it are known to be equal).
int listOrder(std::string_view a, std::string_view b, std::size_t from = 0) {
    for (std::size_t offset = from; offset < std::max(a.size(), b.size()); offset += 8) {
        const std::uint64_t x = foldedWord(a, offset), y = foldedWord(b, offset);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The added items in list order: ascending with letter case ignored and, of equal items, the
// one added later first, as each would have gone before the equal ones already there. Most
// comparisons end on the first sixteen bytes, kept beside the index.
std::vector<std::string> sortedRun(std::vector<std::string>& added) {
    struct Key {
        std::uint64_t first, second;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(added.size());
    for (std::size_t i = 0; i < added.size(); ++i)
        keys.push_back({foldedWord(added[i], 0), foldedWord(added[i], 8), i});
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        const int order = listOrder(added[a.index], added[b.index], 16);
        return order != 0 ? order < 0 : a.index > b.index;
    });
    std::vector<std::string> run;
    run.reserve(added.size());
    for (const Key& key : keys)
        run.push_back(std::move(added[key.index]));
    added = {};
    return run;
}

} // namespace

ListBox::ListBox(FormWindow& form, const ControlLayout& layout)
    : Control(form, layout), sorted_(layout.sorted) {}

const std::string& ListBox::item(int i) const {
    static const std::string none;
    settle();
    return i >= 0 && i < itemCount() ? items_[static_cast<std::size_t>(i)] : none;
}

void ListBox::addItem(std::string item) {
    (sorted_ ? added_ : items_).push_back(std::move(item));
}

// Each added item goes before the first item not below it, found by halving; the items
// between two added ones move over as a block.
void ListBox::settle() const {
    if (added_.empty())
        return;
    std::vector<std::string> run = sortedRun(added_);
    if (items_.empty()) {
        items_ = std::move(run);
        return;
    }
    std::vector<std::string> merged;
    merged.reserve(items_.size() + run.size());
    const auto below = [](const std::string& existing, const std::string& item) {
        return listOrder(existing, item) < 0;
    };
    int selectionShift = 0;
    auto from = items_.begin();
    for (std::string& item : run) {
        const auto at = std::lower_bound(from, items_.end(), item, below);
        if (at - items_.begin() <= selected_)
            ++selectionShift; // the selection stays on the item it was on
        merged.insert(merged.end(), std::make_move_iterator(from), std::make_move_iterator(at));
        merged.push_back(std::move(item));
        from = at;
    }
    merged.insert(merged.end(), std::make_move_iterator(from),
                  std::make_move_iterator(items_.end()));
    items_ = std::move(merged);
    if (selected_ >= 0)
        selected_ += selectionShift;
}

int ListBox::selectedIndex() const {
    settle();
    return selected_;
}

void ListBox::removeItem(int i) {
    settle();
    if (i < 0 || i >= itemCount())
        badIndex();
    items_.erase(items_.begin() + i);
    if (selected_ == i)
        selected_ = -1;
    else if (selected_ > i)
        --selected_;
    scrollTo(top_);
}

void ListBox::setSelectedIndex(int i) {
    settle();
    if (i == -1) {
        selected_ = -1;
        return;
    }
    if (i < 0 || i >= itemCount())
        badIndex();
    select(i);
}

int ListBox::visibleRows() const {
    return std::max(0, bounds().height - 2);
}

bool ListBox::hasScrollBar() const {
    return itemCount() > visibleRows();
}

void ListBox::select(int i) {
    if (items_.empty())
        return;
    selected_ = std::clamp(i, 0, itemCount() - 1);
    if (selected_ < top_)
        scrollTo(selected_);
    else if (selected_ >= top_ + visibleRows())
        scrollTo(selected_ - visibleRows() + 1);
}

void ListBox::scrollTo(int top) {
    top_ = std::clamp(top, 0, std::max(0, itemCount() - visibleRows()));
}

void ListBox::draw(Canvas& container) const {
    settle();
    const Rect b = bounds();
    const std::uint8_t normal = colours();
    const std::uint8_t highlight = attribute(foreColor(), backColor());
    container.fill(b, ' ', normal);
    container.box(b, normal);
    Canvas box = container.sub(b);
    const int innerWidth = b.width - 2;
    for (int row = 0; row < visibleRows(); ++row) {
        const int i = top_ + row;
        if (i >= itemCount())
            break;
        const std::uint8_t colours = i == selected_ ? highlight : normal;
        box.fill({1, row + 1, innerWidth, 1}, ' ', colours);
        box.text(1, row + 1,
                 std::string_view(items_[static_cast<std::size_t>(i)])
                     .substr(0, static_cast<std::size_t>(std::max(0, innerWidth))),
                 colours);
    }
    if (hasScrollBar())
        drawScrollBar(box);
}

// The bar takes the right border: an arrow at each end, the track between, and a thumb whose
// place along the track stands for the top row's place in the list. It depends on the top
// row only, so moving the selection within the rows shown leaves it alone.
void ListBox::drawScrollBar(Canvas& box) const {
    const int x = width() - 1, rows = visibleRows();
    const std::uint8_t colours = this->colours();
    box.put(x, 1, kArrowUp, colours);
    box.put(x, rows, kArrowDown, colours);
    for (int row = 2; row < rows; ++row)
        box.put(x, row, row == thumbRow() ? kThumb : kTrack, colours);
}

int ListBox::thumbRow() const {
    const int track = visibleRows() - 2, lastTop = itemCount() - visibleRows();
    if (track <= 0 || lastTop <= 0)
        return 0;
    return 2 + (top_ * (track - 1) + lastTop / 2) / lastTop;
}

void ListBox::keyDown(const KeyEvent& key) {
    settle();
    if (key.typed)
        return;
    const int page = std::max(1, visibleRows());
    switch (key.code) {
    case key::Up:
        select(selected_ - 1);
        break;
    case key::Down:
        select(selected_ + 1);
        break;
    case key::PageUp:
        select(selected_ - page);
        break;
    case key::PageDown:
        select(selected_ + page);
        break;
    case key::Home:
        select(0);
        break;
    case key::End:
        select(itemCount() - 1);
        break;
    default:
        break;
    }
}

void ListBox::press(const ControlPress& press) {
    settle();
    const int rows = visibleRows();
    if (press.at.y < 1 || press.at.y > rows)
        return;
    if (hasScrollBar() && press.at.x == width() - 1) {
        if (press.at.y == 1)
            scrollTo(top_ - 1);
        else if (press.at.y == rows)
            scrollTo(top_ + 1);
        else if (press.at.y != thumbRow())
            scrollTo(press.at.y < thumbRow() ? top_ - rows : top_ + rows);
        return;
    }
    const int i = top_ + press.at.y - 1;
    if (i >= itemCount())
        return;
    select(i);
    Control::press(press);
}

int ListBox::pressPlace(Point at) const {
    return hasScrollBar() && at.x == width() - 1 ? -1 - at.y : at.y;
}

void ListBox::wheel(int rows) {
    scrollTo(top_ + rows);
}

} // namespace ui
