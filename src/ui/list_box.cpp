#include "ui/list_box.h"

#include "text/run_time_error.h"
#include "ui/form_window.h"

#include <algorithm>
#include <array>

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

} // namespace

ListBox::ListBox(FormWindow& form, const ControlLayout& layout)
    : Control(form, layout), items_(layout.sorted) {
    items_.follow(&selected_);
}

std::string ListBox::item(int i) const {
    if (i < 0 || i >= itemCount())
        return {};
    return items_.item(i);
}

std::size_t ListBox::itemStart(int i, char* into, std::size_t length) const {
    if (i < 0 || i >= itemCount())
        return 0;
    return items_.itemStart(i, into, length);
}

void ListBox::clear() {
    items_.clear();
    selected_ = -1;
    top_ = 0;
}

int ListBox::selectedIndex() const {
    settle();
    return selected_;
}

void ListBox::removeItem(int i) {
    settle();
    if (i < 0 || i >= itemCount())
        badIndex();
    items_.remove(i);
    if (selected_ == i)
        selected_ = -1;
    else if (selected_ > i)
        --selected_;
    scrollTo(top_);
}

void ListBox::setSelectedIndex(int i) {
    // The places up to the one selected and the rows shown, known without waiting for the
    // rest of a long list to be sorted.
    items_.showingFirst(std::max(i + 1, shownRows()));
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
    if (itemCount() == 0)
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
    items_.showingFirst(shownRows());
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
        std::array<char, kScreenWidth> text;
        const std::size_t shown = items_.itemStart(
            i, text.data(), static_cast<std::size_t>(std::clamp(innerWidth, 0, kScreenWidth)));
        box.text(1, row + 1, std::string_view(text.data(), shown), colours);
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
    if (key.typed)
        return; // moves nothing, so it waits for no sort
    settle();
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
    settle();
    scrollTo(top_ + rows);
}

} // namespace ui
