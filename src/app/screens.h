#pragma once

#include "about/about_box.h"
#include "bootedit/startup_file_editor.h"
#include "dos/dos.h"
#include "maint/maintenance.h"
#include "menu/main_menu.h"
#include "store/program_state.h"
#include "ui/toolkit.h"

namespace app {

// The program's screens on a toolkit: every form defined and every screen's handlers bound,
// ready for toolkit.run(menu::menuwin::kForm). The terminal's program and the README's pictures
// start the same screens.
class Screens {
  public:
    Screens(ui::Toolkit& toolkit, dos::Dos& dos, store::ProgramState& state);

  private:
    menu::MainMenu mainMenu_;
    maint::Maintenance maintenance_;
    bootedit::StartupFileEditor editor_;
    about::AboutBox aboutBox_;
};

} // namespace app
