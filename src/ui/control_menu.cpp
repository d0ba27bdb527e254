#include "ui/control_menu.h"

#include "ui/form_host.h"
#include "ui/form_window.h"
#include "ui/menu_bar.h"
#include "ui/menu_bar_palette.h"

namespace ui {

ControlMenu::ControlMenu(FormWindow& form)
    : form_(&form),
      close_(form, MenuItemLayout{"Close", 0, "&Close"}, nullptr), commands_{&close_} {}

void ControlMenu::draw(Canvas& screen) const {
    if (!active())
        return;
    if (const auto cell = form_->controlBoxCell())
        screen.paint({cell->x, cell->y, 1, 1}, kMenuPalette.highlight);
    dropDowns_.draw(screen, kMenuPalette);
}

bool ControlMenu::key(const KeyEvent& key) {
    const bool openKey = !key.typed && key.shift == shift::None && key.code == kOpenKey;
    if (!active()) {
        if (!openKey || otherMenuActive(*form_, *this))
            return false;
        open();
        return active();
    }
    if (openKey) {
        close();
        return true;
    }
    if (dropDowns_.key(key).step == MenuDropDowns::Step::Chosen)
        closeForm();
    return true;
}

bool ControlMenu::mouse(const MouseEvent& event) {
    if (!active() && otherMenuActive(*form_, *this))
        return false;
    if (event.kind != MouseEvent::Kind::Press)
        return active();
    const Point cell{event.x, event.y};
    if (form_->controlBoxCell() == cell) {
        if (active())
            close();
        else
            open();
        return true;
    }
    if (!active())
        return false;
    const auto result = dropDowns_.press(cell);
    if (result.step == MenuDropDowns::Step::Chosen)
        closeForm();
    else if (result.step == MenuDropDowns::Step::Outside)
        close();
    return true;
}

// Below the control box, or below the menu bar where the form has one: the bar is drawn
// after this menu and would cover the drop-down's top.
void ControlMenu::open() {
    const auto cell = form_->controlBoxCell();
    if (!cell)
        return;
    const Rect bar = form_->menuRow();
    dropDowns_.open(commands_, {cell->x, bar.empty() ? cell->y + 1 : bar.y + 1});
}

void ControlMenu::close() {
    dropDowns_.close();
}

// Close: the menu leaves the screen before the form's Unload event runs.
void ControlMenu::closeForm() {
    close();
    form_->host().present();
    form_->unload();
}

std::unique_ptr<FormMenu> makeControlMenu(FormWindow& form) {
    if (!form.controlBoxCell())
        return nullptr;
    return std::make_unique<ControlMenu>(form);
}

} // namespace ui
