#pragma once

#include "ui/event.h"
#include "ui/form_menu.h"
#include "ui/menu_bar_drop_down.h"
#include "ui/screen.h"

#include <memory>
#include <vector>

namespace ui {

class FormWindow;
class MenuItem;

// The menu bar of a form, on its menu-bar row: the titles, each opening a drop-down of its
// commands. A terminal cannot report Alt pressed alone, so F10 activates the bar, and F9
// does too for terminals that keep F10 for themselves; titles have no access keys, so
// Alt+letter stays with the focused control. Once active the bar takes every key: Left and
// Right move between titles, Down or Enter opens one, Esc closes one level. A press on a
// title opens it, a press on a command chooses it, a press anywhere else closes the menu.
//
// A chosen command's Click runs after the menu has closed and the screen under it has been
// presented again. A drop-down is not a form: closing it redraws what it covered but brings
// no Paint event, so the main window does not put its list back on the first line each time
// a menu is used.
class MenuBar : public FormMenu {
  public:
    static constexpr int kActivateKey = key::F10;
    static constexpr int kSecondActivateKey = key::F1 + 8; // F9

    explicit MenuBar(FormWindow& form);

    void draw(Canvas& screen) const override;
    bool key(const KeyEvent& key) override;
    bool mouse(const MouseEvent& event) override;
    bool active() const override { return title_ >= 0; }

  private:
    const std::vector<MenuItem*>& titles() const;
    std::vector<Rect> titleRects() const; // on the screen; empty for a hidden title
    int titleAt(Point cell) const;
    int adjacentTitle(int from, int direction) const;
    void highlightTitle(int title);
    void openTitle(int title);
    void deactivate();
    void choose(MenuItem& command);

    FormWindow* form_;
    int title_ = -1;
    MenuDropDowns dropDowns_;
};

// The menu bar of a form that has one.
std::unique_ptr<FormMenu> makeMenuBar(FormWindow& form);

// Whether a menu of `form` other than `self` holds the input: a menu that is not active
// then lets every key and press pass, so that only one menu is ever open.
bool otherMenuActive(const FormWindow& form, const FormMenu& self);

} // namespace ui
