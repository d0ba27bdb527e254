#include "ui/menu_bar.h"

#include "ui/form_host.h"
#include "ui/form_window.h"
#include "ui/menu_bar_caption.h"
#include "ui/menu_bar_palette.h"
#include "ui/menu_item.h"

namespace ui {

namespace {

bool activatesMenuBar(const KeyEvent& key) {
    return !key.typed && key.shift == shift::None &&
           (key.code == MenuBar::kActivateKey || key.code == MenuBar::kSecondActivateKey);
}

} // namespace

bool otherMenuActive(const FormWindow& form, const FormMenu& self) {
    for (const auto& menu : form.menus())
        if (menu.get() != &self && menu->active())
            return true;
    return false;
}

MenuBar::MenuBar(FormWindow& form) : form_(&form) {}

const std::vector<MenuItem*>& MenuBar::titles() const {
    return form_->controls().menuTitles();
}

// Each title takes its caption, own spaces included, with one cell of margin either side.
std::vector<Rect> MenuBar::titleRects() const {
    const Rect row = form_->menuRow();
    std::vector<Rect> rects;
    int x = row.x + 1;
    for (const MenuItem* title : titles()) {
        if (!title->visible()) {
            rects.push_back({});
            continue;
        }
        const int width = captionWidth(title->caption()) + 2;
        rects.push_back({x, row.y, width, 1});
        x += width;
    }
    return rects;
}

int MenuBar::titleAt(Point cell) const {
    const auto rects = titleRects();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i)
        if (rects[i].contains(cell) && titles()[i]->enabled())
            return i;
    return -1;
}

// The next title round the ends that can open; -1 when none can.
int MenuBar::adjacentTitle(int from, int direction) const {
    const int n = static_cast<int>(titles().size());
    for (int step = 1; step <= n; ++step) {
        const int i = ((from + direction * step) % n + n) % n;
        if (titles()[i]->visible() && titles()[i]->enabled())
            return i;
    }
    return -1;
}

void MenuBar::draw(Canvas& screen) const {
    const Rect row = form_->menuRow();
    if (row.empty())
        return;
    const MenuPalette& palette = kMenuPalette;
    Canvas bar = screen.sub(row);
    bar.fill({0, 0, row.width, 1}, ' ', palette.normal);
    const auto rects = titleRects();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (rects[i].empty())
            continue;
        const MenuItem& title = *titles()[i];
        const auto [attr, keyAttr] = entryColours(palette, i == title_, title.enabled());
        const int x = rects[i].x - row.x;
        bar.fill({x, 0, rects[i].width, 1}, ' ', attr);
        drawCaption(bar, x + 1, 0, title.caption(), attr, keyAttr);
    }
    dropDowns_.draw(screen, palette);
}

bool MenuBar::key(const KeyEvent& key) {
    if (!active()) {
        if (!activatesMenuBar(key) || otherMenuActive(*form_, *this))
            return false;
        highlightTitle(adjacentTitle(-1, 1));
        return active();
    }
    if (activatesMenuBar(key)) {
        deactivate();
        return true;
    }
    if (dropDowns_.isOpen()) {
        const auto result = dropDowns_.key(key);
        if (result.step == MenuDropDowns::Step::Chosen)
            choose(*result.chosen);
        else if (result.step == MenuDropDowns::Step::Previous)
            openTitle(adjacentTitle(title_, -1));
        else if (result.step == MenuDropDowns::Step::Next)
            openTitle(adjacentTitle(title_, 1));
        return true;
    }
    if (key.typed)
        return true;
    switch (key.code) {
    case key::Left:
        highlightTitle(adjacentTitle(title_, -1));
        break;
    case key::Right:
        highlightTitle(adjacentTitle(title_, 1));
        break;
    case key::Down:
    case key::Enter:
        openTitle(title_);
        break;
    case key::Escape:
        deactivate();
        break;
    default:
        break;
    }
    return true;
}

bool MenuBar::mouse(const MouseEvent& event) {
    if (!active() && otherMenuActive(*form_, *this))
        return false;
    // While the menu is active it holds the mouse: releases, drags and the wheel do nothing.
    if (event.kind != MouseEvent::Kind::Press)
        return active();
    const Point cell{event.x, event.y};
    if (const int title = titleAt(cell); title >= 0) {
        if (title == title_ && dropDowns_.isOpen())
            deactivate();
        else
            openTitle(title);
        return true;
    }
    if (!active())
        return false;
    const auto result = dropDowns_.press(cell);
    if (result.step == MenuDropDowns::Step::Chosen)
        choose(*result.chosen);
    else if (result.step == MenuDropDowns::Step::Outside)
        deactivate();
    return true;
}

void MenuBar::highlightTitle(int title) {
    dropDowns_.close();
    title_ = title;
}

void MenuBar::openTitle(int title) {
    highlightTitle(title);
    if (title < 0)
        return;
    const Rect rect = titleRects()[title];
    dropDowns_.open(titles()[title]->items(), {rect.x, rect.y + 1});
}

void MenuBar::deactivate() {
    highlightTitle(-1);
}

void MenuBar::choose(MenuItem& command) {
    deactivate();
    form_->host().present();
    command.choose();
}

std::unique_ptr<FormMenu> makeMenuBar(FormWindow& form) {
    if (form.controls().menuTitles().empty())
        return nullptr;
    return std::make_unique<MenuBar>(form);
}

} // namespace ui
