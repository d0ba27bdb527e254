#include "ui/menu_bar_drop_down.h"

#include "text/cp850.h"
#include "ui/menu_bar_caption.h"
#include "ui/menu_item.h"

#include <algorithm>

namespace ui {

namespace {

namespace glyph {
// Code page 850 bytes of a drop-down.
constexpr std::uint8_t kCheck = 0x07, kSubMenu = 0x10; // a bullet and a right-pointing arrow
constexpr std::uint8_t kTeeRight = 0xC3, kTeeLeft = 0xB4, kLine = 0xC4;
} // namespace glyph

using Items = std::vector<MenuItem*>;

bool hasSubMenu(const MenuItem& item) {
    return !item.items().empty();
}

// Hidden commands take no row.
int rowOf(const Items& items, int index) {
    return static_cast<int>(
        std::count_if(items.begin(), items.begin() + index, [](auto* i) { return i->visible(); }));
}

int itemAtRow(const Items& items, int row) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[i]->visible() && row-- == 0)
            return i;
    return -1;
}

// The next command after `from` in `direction` that can be chosen, round the ends; -1 when
// none can.
int nextSelectable(const Items& items, int from, int direction) {
    const int n = static_cast<int>(items.size());
    for (int step = 1; step <= n; ++step) {
        const int i = ((from + direction * step) % n + n) % n;
        if (selectable(*items[i]))
            return i;
    }
    return -1;
}

// A check-mark column, the widest caption and a space, and an arrow column when a command
// opens a sub-menu, inside the border.
Rect dropDownRect(const Items& items, Point corner) {
    int widest = 0, rows = 0;
    bool arrows = false;
    for (const MenuItem* item : items) {
        if (!item->visible())
            continue;
        widest = std::max(widest, captionWidth(item->caption()));
        arrows = arrows || hasSubMenu(*item);
        ++rows;
    }
    const int width = widest + 4 + (arrows ? 2 : 0), height = rows + 2;
    return {std::max(0, std::min(corner.x, kScreenWidth - width)),
            std::max(0, std::min(corner.y, kScreenHeight - height)), width, height};
}

// The access key a key event stands for inside an open drop-down: the letter typed, or a
// letter or digit with Alt.
std::optional<std::uint8_t> accessLetterOf(const KeyEvent& key) {
    if (key.typed)
        return text::upperCase(static_cast<std::uint8_t>(key.code));
    const bool alnum = (key.code >= 'A' && key.code <= 'Z') || (key.code >= '0' && key.code <= '9');
    if ((key.shift & shift::Alt) && alnum)
        return static_cast<std::uint8_t>(key.code);
    return std::nullopt;
}

} // namespace

bool selectable(const MenuItem& item) {
    return item.visible() && item.enabled() && !item.separator();
}

void MenuDropDowns::open(const std::vector<MenuItem*>& items, Point corner) {
    levels_.assign(1, Level{&items, dropDownRect(items, corner), nextSelectable(items, -1, 1)});
}

MenuDropDowns::Result MenuDropDowns::key(const KeyEvent& key) {
    if (!isOpen())
        return {Step::Closed};
    if (const auto letter = accessLetterOf(key))
        return accessKey(*letter);
    Level& level = levels_.back();
    const Items& items = *level.items;
    switch (key.code) {
    case key::Up:
        moveHighlight(-1);
        return {};
    case key::Down:
        moveHighlight(1);
        return {};
    case key::Home:
        level.highlight = nextSelectable(items, -1, 1);
        return {};
    case key::End:
        level.highlight = nextSelectable(items, static_cast<int>(items.size()), -1);
        return {};
    case key::Enter:
        return level.highlight >= 0 ? choose(level.highlight) : Result{};
    case key::Right:
        if (level.highlight >= 0 && hasSubMenu(*items[level.highlight]))
            return choose(level.highlight);
        return {Step::Next};
    case key::Left:
    case key::Escape:
        if (depth() > 1) {
            levels_.pop_back();
            return {};
        }
        if (key.code == key::Left)
            return {Step::Previous};
        close();
        return {Step::Closed};
    default:
        return {};
    }
}

MenuDropDowns::Result MenuDropDowns::press(Point cell) {
    for (int depth = this->depth() - 1; depth >= 0; --depth) {
        const Level& level = levels_[depth];
        if (!level.rect.contains(cell))
            continue;
        const int item = itemAtRow(*level.items, cell.y - level.rect.y - 1);
        if (item < 0 || !selectable(*(*level.items)[item]))
            return {}; // the border, a separator or a disabled command
        levels_.resize(depth + 1);
        return choose(item);
    }
    return {Step::Outside};
}

// Highlights `item` of the deepest drop-down, then opens its sub-menu or chooses it.
MenuDropDowns::Result MenuDropDowns::choose(int item) {
    Level& level = levels_.back();
    level.highlight = item;
    MenuItem* command = (*level.items)[item];
    if (!hasSubMenu(*command))
        return {Step::Chosen, command};
    // To the right of its command, or to the left where the screen ends.
    const Items& sub = command->items();
    Point corner{level.rect.x + level.rect.width, level.rect.y + rowOf(*level.items, item)};
    Rect rect = dropDownRect(sub, corner);
    if (rect.x < corner.x)
        rect = dropDownRect(sub, {level.rect.x - rect.width, corner.y});
    levels_.push_back(Level{&sub, rect, nextSelectable(sub, -1, 1)});
    return {};
}

// A key shared by several commands moves the highlight to the next of them, and Enter then
// chooses; a key that is one command's alone chooses it at once.
MenuDropDowns::Result MenuDropDowns::accessKey(std::uint8_t letter) {
    Level& level = levels_.back();
    const Items& items = *level.items;
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (selectable(*items[i]) && accessKeyOf(items[i]->caption()) == letter)
            matches.push_back(i);
    if (matches.empty())
        return {};
    if (matches.size() == 1)
        return choose(matches.front());
    const auto next = std::upper_bound(matches.begin(), matches.end(), level.highlight);
    level.highlight = next == matches.end() ? matches.front() : *next;
    return {};
}

void MenuDropDowns::moveHighlight(int direction) {
    Level& level = levels_.back();
    if (level.highlight >= 0)
        level.highlight = nextSelectable(*level.items, level.highlight, direction);
}

void MenuDropDowns::draw(Canvas& screen, const MenuPalette& palette) const {
    for (const Level& level : levels_)
        drawLevel(screen, level, palette);
}

void MenuDropDowns::drawLevel(Canvas& screen, const Level& level,
                              const MenuPalette& palette) const {
    const Rect r = level.rect;
    screen.fill(r, ' ', palette.normal);
    screen.box(r, palette.normal);
    const Items& items = *level.items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const MenuItem& item = *items[i];
        if (!item.visible())
            continue;
        const int y = r.y + 1 + rowOf(items, i);
        if (item.separator()) {
            screen.fill({r.x + 1, y, r.width - 2, 1}, glyph::kLine, palette.normal);
            screen.put(r.x, y, glyph::kTeeRight, palette.normal);
            screen.put(r.x + r.width - 1, y, glyph::kTeeLeft, palette.normal);
            continue;
        }
        const auto [attr, keyAttr] = entryColours(palette, i == level.highlight, item.enabled());
        screen.fill({r.x + 1, y, r.width - 2, 1}, ' ', attr);
        if (item.checked())
            screen.put(r.x + 1, y, glyph::kCheck, attr);
        drawCaption(screen, r.x + 2, y, item.caption(), attr, keyAttr);
        if (hasSubMenu(item))
            screen.put(r.x + r.width - 3, y, glyph::kSubMenu, attr);
    }
    // A shadow to the right and below, over whatever lies there.
    screen.paint({r.x + r.width, r.y + 1, 2, r.height}, palette.shadow);
    screen.paint({r.x + 2, r.y + r.height, r.width, 1}, palette.shadow);
}

} // namespace ui
