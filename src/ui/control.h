#pragma once

#include "ui/event.h"
#include "ui/layout.h"
#include "ui/screen.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Form;
class FormWindow;
enum class ControlEvent;

// What a key-down handler is given. A handler that sets `consumed` keeps the control from
// acting on the key itself (the handlers always run first).
struct KeyArgs {
    int code = 0;
    int shift = shift::None;
    bool typed = false;
    bool consumed = false;
};

// How the focus came to a control: a text box selects its whole text unless a click placed
// the caret.
enum class FocusCause { Keyboard, Code, Mouse };

// A press of the left button on a control; `at` is relative to the control's top left cell.
struct ControlPress {
    Point at;
    bool doubleClick = false;
};

// The base of every control: the properties all kinds share, and the few virtual hooks
// through which the form draws it, hands it keys and presses, and finds its caret. A new
// kind of control derives from this and defines its ControlKind (ui/control_kind.h), which
// layouts name; nothing else needs to change.
class Control {
  public:
    Control(FormWindow& form, const ControlLayout& layout);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Form& form() const;
    Control* container() const { return container_; }
    const std::vector<Control*>& children() const { return children_; }

    // The caption of a label, frame, button or menu item and the text of a text box are one
    // property under two names, as the screens' code uses either.
    virtual std::string text() const { return text_; }
    virtual void setText(std::string_view text);
    std::string caption() const { return text(); }
    void setCaption(std::string_view caption) { setText(caption); }

    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // Visible, or enabled, together with every frame that holds it.
    bool showing() const;
    bool acceptsInput() const;

    Rect bounds() const { return bounds_; } // relative to the container
    int width() const { return bounds_.width; }
    virtual void setWidth(int width);
    int backColor() const { return backColor_; }
    void setBackColor(int colour) { backColor_ = colour & 0x0F; }
    int foreColor() const { return foreColor_; }
    void setForeColor(int colour) { foreColor_ = colour & 0x0F; }

    // Moves the focus here (see FocusRules); a control that cannot take the focus
    // (hidden, disabled, or of a kind that never does) raises "Illegal function call".
    void setFocus();
    bool hasFocus() const;

    // --- The toolkit's side: how the form drives the control.

    FormWindow& window() const { return *form_; }

    // Whether this kind of control takes the focus at all (labels and frames do not).
    virtual bool takesFocus() const { return false; }
    bool canTakeFocus() const { return takesFocus() && acceptsInput(); }
    // Draws the control at bounds() on the canvas of its container.
    virtual void draw(Canvas& container) const;
    // The control's own action on a key its handlers did not consume.
    virtual void keyDown(const KeyEvent& key);
    // A press of the left button; by default it raises Click or, when it doubles, DblClick.
    virtual void press(const ControlPress& press);
    // Which place of the control a press at `at` (relative to the control) falls on, to tell
    // a double click: two quick presses double only on one place. Each row is one place.
    virtual int pressPlace(Point at) const { return at.y; }
    // The mouse wheel over the control: rows > 0 scroll down.
    virtual void wheel(int rows);
    // Where the caret shows while the control has the focus, relative to the control.
    virtual std::optional<Point> caret() const { return std::nullopt; }
    virtual void focusChanged(bool gained, FocusCause cause);
    // Where the control lies on the screen (its container's inside plus its bounds).
    Rect screenRect() const;
    // The area the controls it holds are placed in, relative to the control itself.
    virtual Rect inside() const { return {0, 0, bounds_.width, bounds_.height}; }
    std::uint8_t colours() const { return attribute(backColor_, foreColor_); }
    void adopt(Control& child); // makes this control the container of `child`

  protected:
    void raise(ControlEvent event); // runs the handlers the form's screen bound to it
    void setBounds(Rect bounds) { bounds_ = bounds; }
    const std::string& storedText() const { return text_; }

  private:
    FormWindow* form_;
    std::string name_;
    int index_;
    Control* container_ = nullptr;
    std::vector<Control*> children_;
    std::string text_;
    Rect bounds_;
    int backColor_;
    int foreColor_;
    bool enabled_;
    bool visible_;
};

} // namespace ui
