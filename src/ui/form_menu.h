#pragma once

#include "ui/event.h"
#include "ui/screen.h"

#include <functional>
#include <memory>

namespace ui {

class FormWindow;

// A menu that belongs to a form: its menu bar (on the form's menu-bar row,
// FormWindow::menuRow()) or the menu of its control box (FormWindow::controlBoxCell()). The
// form owns the menu items and their state (FormControls::menuTitles(), MenuItem); a FormMenu is
// the model and the look on top of them. Menus are made for each instance of a form by the
// toolkit's factories (its own two, then any added with Toolkit::addFormMenu) and come first in the
// dispatch of that form's input.
class FormMenu {
  public:
    virtual ~FormMenu() = default;

    // Drawn right after its form, on the whole screen, so that an open drop-down lies over
    // the form and everything beneath it.
    virtual void draw(Canvas& screen) const = 0;
    // The first look at every key that reaches the form (F10, access keys, every key while
    // the menu is active); true when the menu took it.
    virtual bool key(const KeyEvent& key) = 0;
    // The first look at a mouse event while its form is the active one, anywhere on the
    // screen; true when the menu took it.
    virtual bool mouse(const MouseEvent& event) = 0;
    // True while the menu holds the input (a title highlighted, a drop-down open): the
    // caret of the focused control is hidden meanwhile.
    virtual bool active() const = 0;
};

// Makes the menu of one kind for a form instance, or none when the form has no such menu.
using FormMenuFactory = std::function<std::unique_ptr<FormMenu>(FormWindow&)>;

} // namespace ui
