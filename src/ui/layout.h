#pragma once

#include "ui/screen.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ui {

// The stored definition of a form: plain data, written as one table per form and handed to
// Toolkit::defineForm. Every instance of the form (each load) starts again from this.

struct ControlKind; // ui/control_kind.h

enum class Align { Left, Centre, Right };
enum class BorderStyle { None, Single, Sizable };
enum class WindowState { Normal, Maximized };

// Colours are the 16 text-mode colour numbers; kInherit takes the form's colour.
inline constexpr int kInherit = -1;

// Every member has a default, so that a table need name only what differs from it.
struct ControlLayout {
    const ControlKind* kind = nullptr; // &Label::kind, &TextBox::kind, ...
    std::string name{};
    int index = 0; // the element of a control array; 0 for a lone control
    // The frame that holds the control ("" = the form's client area). Its position is
    // relative to the inside of that frame, otherwise to the client area.
    std::string container{};
    Rect bounds{}; // x = left, y = top
    // The caption of a label, frame or button; the text of a text box.
    std::string caption{};
    int backColor = kInherit;
    int foreColor = kInherit;
    Align align = Align::Left;
    // A label or text box drawn in a single-line box (the box takes the outermost cells).
    // List boxes always have their border.
    bool boxed = false;
    bool autoSize = false; // a label as wide as its caption
    bool sorted = false;   // a list box
    bool visible = true;
    bool enabled = true;
    int interval = 0; // a timer, in ms
    // A multi-line text box: the longest text an edit may make (0: the longest string). A
    // text set from the program may be longer; edits that shorten it still go.
    std::size_t maxLength = 0;
};

// A command of a menu bar or a drop-down. A caption of "-" is a separator line; "&" marks
// the access key. Items with items of their own are drop-downs (under a title) or sub-menus.
struct MenuItemLayout {
    std::string name{};
    int index = 0;
    std::string caption{};
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    std::vector<MenuItemLayout> items{};
};

struct FormLayout {
    std::string name{};
    std::string module{}; // named in the run-time error report of the form's handlers
    std::string caption{};
    Rect bounds{}; // on the screen, in the normal window state: the outer edge, border included
    BorderStyle border = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = false;
    bool maxButton = false;
    WindowState windowState = WindowState::Normal;
    int backColor = LightGrey;
    int foreColor = Black;
    std::vector<MenuItemLayout> menuBar{}; // the titles; none = no menu-bar row
    // In tab order, which is also the drawing order: a control drawn later lies on top.
    // A frame comes before the controls it holds.
    std::vector<ControlLayout> controls{};
};

} // namespace ui
