#pragma once

#include "ui/toolkit.h"

namespace about {

// The about box Abtmenu, shown modally from "  &About  " of the main window: the product
// and its version in the caption, and a line that changes every 7.5 seconds between the
// rights notice in black and the author credit in red, until OK or Close unloads it.
class AboutBox {
  public:
    explicit AboutBox(ui::Toolkit& toolkit);

    // Binds the main window's command that opens the box, and the box's handlers.
    void install();
    // Shows the box; returns once it is unloaded.
    void open();

  private:
    void bind(ui::Form& form);

    ui::Toolkit& toolkit_;
};

} // namespace about
