#pragma once

#include "ui/event.h"

#include <memory>

namespace ui {

class Control;
class FormWindow;
struct ControlLayout;

// What a form's window and the parts inside it (its controls, its menus, the boxes built on
// it, the dispatch of input to it) ask of the toolkit that holds it: a place on the screen,
// a nested loop while it is modal, its controls made by their kinds, the screen drawn at
// once, the bell and the clock. The toolkit is the host; those parts see no more of it, so
// that a change to the toolkit's loop or its forms by name leaves them be.
class FormHost {
  public:
    // --- The windows on the screen.
    virtual void showForm(FormWindow& form) = 0; // on top of the others
    virtual void
    showModal(FormWindow& form) = 0; // shown, with a nested loop until hidden or unloaded
    virtual void hideForm(FormWindow& form) = 0; // off the screen; forms it overlapped get Paint
    virtual void retire(FormWindow& form) = 0;   // unloaded: destroyed once no handler of its runs

    // Through the factory of the layout's kind (see ControlKind).
    virtual std::unique_ptr<Control> makeControl(FormWindow& form, const ControlLayout& layout) = 0;

    // Draws the windows and hands the back end what changed, at once rather than when the
    // loop next waits: a chosen menu command's handler starts with the menu off the screen.
    virtual void present() = 0;
    virtual void bell() = 0;
    virtual Millis now() = 0;

  protected:
    ~FormHost() = default;
};

} // namespace ui
