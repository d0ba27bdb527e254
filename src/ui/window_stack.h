#pragma once

#include "ui/screen.h"

#include <vector>

namespace ui {

class FormWindow;

// The forms on the screen, bottom to top; the top one is active and gets the input. A form
// put on the stack is asked to paint; one taken off asks each window it uncovers to paint.
class WindowStack {
  public:
    // On top: brought forward when it is on the stack already, else put there and painted.
    void show(FormWindow& form);
    // Off the stack, when it is on it.
    void hide(FormWindow& form);

    const std::vector<FormWindow*>& windows() const { return windows_; } // bottom to top
    FormWindow* active() const { return windows_.empty() ? nullptr : windows_.back(); }
    // The topmost window whose outer rectangle holds the cell, if any.
    FormWindow* at(Point cell) const;

  private:
    std::vector<FormWindow*> windows_;
};

} // namespace ui
