#pragma once

#include "ui/event.h"
#include "ui/form_menu.h"
#include "ui/menu_bar_drop_down.h"
#include "ui/menu_item.h"
#include "ui/screen.h"

#include <memory>
#include <vector>

namespace ui {

class FormWindow;

// The menu of a form's control box, the cell at the left of its top border: "&Close",
// which unloads the form (running its Unload event, which may still keep it). A press on
// the control box opens it, and so does F8: Alt+Space, the usual key, never reaches the
// program in many terminals, while F8 passes through xterm and tmux and is no key of the
// program's. It works as any drop-down does: Up, Down, Enter, the access key, Esc, a press
// on the command, a press elsewhere to close it.
class ControlMenu : public FormMenu {
  public:
    static constexpr int kOpenKey = key::F1 + 7; // F8

    explicit ControlMenu(FormWindow& form);

    void draw(Canvas& screen) const override;
    bool key(const KeyEvent& key) override;
    bool mouse(const MouseEvent& event) override;
    bool active() const override { return dropDowns_.isOpen(); }

  private:
    void open();
    void close();
    void closeForm();

    FormWindow* form_;
    MenuItem close_; // the command's look and state; choosing it unloads the form
    std::vector<MenuItem*> commands_;
    MenuDropDowns dropDowns_;
};

// The control-box menu of a form that has a control box.
std::unique_ptr<FormMenu> makeControlMenu(FormWindow& form);

} // namespace ui
