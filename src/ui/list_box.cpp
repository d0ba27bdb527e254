#include "ui/list_box.h"

#include "text/run_time_error.h"
#include "ui/form_window.h"

#include <algorithm>
#include <system_error>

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
    : Control(form, layout), sorted_(layout.sorted) {}

std::string_view ListBox::item(int i) const {
    settle();
    if (i < 0 || i >= itemCount())
        return {};
    return textOf(items_[static_cast<std::size_t>(i)]);
}

std::string_view ListBox::textOf(TextSpan span) const {
    return std::string_view(text_).substr(span.offset, span.length);
}

void ListBox::addItem(std::string_view item) {
    // Safe when `item` is one of this list's own: append copies from an overlapping view.
    addWrittenItem([item](std::string& text) { text.append(item); });
}

void ListBox::addSpan(TextSpan span) {
    if (sorted_)
        added_.push_back(runItem(textOf(span), span));
    else
        items_.push_back(span);
}

void ListBox::clear() {
    awaitSettling();
    text_.clear();
    items_.clear();
    added_.clear();
    removedBytes_ = 0;
    selected_ = -1;
    top_ = 0;
}

void ListBox::settleAside() {
    awaitSettling();
    if (added_.empty())
        return;
    try {
        settling_ = std::async(std::launch::async, [this] { merge(); });
    } catch (const std::system_error&) {
        // No thread to spare: the list settles when it is next read.
    }
}

void ListBox::awaitSettling() const {
    if (settling_.valid())
        settling_.get();
}

void ListBox::settle() const {
    awaitSettling();
    merge();
}

// Each added item goes before the first item not below it, found by halving; the items
// between two added ones move over as a block.
void ListBox::merge() const {
    if (added_.empty())
        return;
    sortRun(added_, text_);
    std::vector<TextSpan> merged;
    if (items_.empty())
        merged.swap(items_); // the storage clear() kept
    merged.reserve(items_.size() + added_.size());
    const auto below = [this](TextSpan existing, const RunItem& item) {
        return listOrder(textOf(existing), textOf(item.span)) < 0;
    };
    int selectionShift = 0;
    auto from = items_.begin();
    for (const RunItem& item : added_) {
        const auto at = std::lower_bound(from, items_.end(), item, below);
        if (at - items_.begin() <= selected_)
            ++selectionShift; // the selection stays on the item it was on
        merged.insert(merged.end(), from, at);
        merged.push_back(item.span);
        from = at;
    }
    merged.insert(merged.end(), from, items_.end());
    items_.swap(merged);
    added_.clear();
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
    removedBytes_ += items_[static_cast<std::size_t>(i)].length;
    items_.erase(items_.begin() + i);
    if (removedBytes_ > text_.size() / 2)
        compact();
    if (selected_ == i)
        selected_ = -1;
    else if (selected_ > i)
        --selected_;
    scrollTo(top_);
}

// The text of the items left, written afresh in list order: removed items' text is dropped
// once it is half of all, so that the text kept stays within twice the items'.
void ListBox::compact() {
    std::string text;
    text.reserve(text_.size() - removedBytes_);
    for (TextSpan& span : items_) {
        const std::string_view item = textOf(span);
        span.offset = text.size();
        text.append(item);
    }
    text_.swap(text);
    removedBytes_ = 0;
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
                 textOf(items_[static_cast<std::size_t>(i)])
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
