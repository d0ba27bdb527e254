#pragma once

#include "ui/layout.h"

namespace menu {

// The stored layout of the main window Menuwin.
ui::FormLayout menuwinLayout();

} // namespace menu
