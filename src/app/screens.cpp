#include "app/screens.h"

#include "about/abtmenu_layout.h"
#include "bootedit/edit_layout.h"
#include "maint/conf_opt_layout.h"
#include "menu/menuwin_layout.h"

namespace app {

Screens::Screens(ui::Toolkit& toolkit, dos::Dos& dos, store::ProgramState& state)
    : mainMenu_(toolkit, dos, state), maintenance_(toolkit, dos, state),
      editor_(toolkit, dos, state), aboutBox_(toolkit) {
    toolkit.defineForm(menu::menuwinLayout());
    toolkit.defineForm(maint::confOptLayout());
    toolkit.defineForm(bootedit::editLayout());
    toolkit.defineForm(about::abtmenuLayout());
    mainMenu_.install();
    maintenance_.install();
    editor_.install();
    aboutBox_.install();
}

} // namespace app
