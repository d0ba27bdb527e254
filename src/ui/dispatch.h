#pragma once

#include "ui/event.h"

namespace ui {

class ClickTracker;
class FormHost;
class FormWindow;
class WindowStack;

// The one place that decides who gets a key of the active form, in this order:
//   1. the form's menus (menu bar, control-box menu): F10, access keys, and every key
//      while one is active;
//   2. Tab and Shift+Tab, which move the focus in tab order and go to nobody;
//   3. the focused control: its key-down handlers, then its own action unless a handler
//      consumed the key;
//   4. the form's key-down handlers, when no control can take the focus.
void dispatchKey(FormWindow& form, const KeyEvent& key);

// The mouse, likewise, among the windows of `stack`: the active form's menus first (the menu bar,
// and the control-box menu, which takes presses on the control box); then the window under the
// pointer, brought forward by a press (refused with the bell while a modal window is active), when
// its own menus look at the press too (a click on its title opens it at once); a press on a control
// focuses it, when it takes the focus, and hands it the press, as a double click when
// `clicks` finds it the second on that place of that control; the wheel scrolls the control
// under the pointer. Every press of the left button counts in `clicks`, so that one anywhere
// else (a menu, a border) breaks off a double click.
void dispatchMouse(FormHost& host, WindowStack& stack, const MouseEvent& event,
                   ClickTracker& clicks);

// Rows the wheel scrolls for each notch.
inline constexpr int kWheelRows = 3;

} // namespace ui
