#pragma once

#include "ui/toolkit.h"

#include <optional>
#include <string>

namespace menu {

// Find in the main list. Ctrl+F (or F7) asks "Find:" and selects the first entry from the
// selected one on, wrapping round, whose description holds the answer, letter case ignored;
// Ctrl+G (or Shift+F7) finds the next one after the selected entry with the same text (and
// asks first when nothing was asked yet). "Not found" says when none holds it; Esc or an empty
// answer changes nothing.
//
// The main window's Paint puts the selection on the first line whenever a box uncovers the
// list. The find's own boxes must hand the list back with the selection the find left, so the
// find binds a Paint of its own after the main window's, which puts that selection back once
// after each of its boxes; the boxes of everything else keep the first line.
class ListFind {
  public:
    explicit ListFind(ui::Toolkit& toolkit);

    // Binds the keys and the Paint on Menuwin; after the main window's own binder.
    void install();

  private:
    void bind(ui::Form& form);
    void listKey(ui::KeyArgs& key);
    void find(bool ask);
    void paint();

    ui::Toolkit& toolkit_;
    std::string text_; // of the latest find
    // The selection the Paint after the latest of the find's boxes puts back.
    std::optional<int> kept_;
};

} // namespace menu
