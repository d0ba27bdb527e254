#pragma once

#include "text/run_time_error.h"
#include "ui/control.h"
#include "ui/form_menu.h"
#include "ui/layout.h"
#include "ui/window_frame.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Toolkit;
class Label;
class Frame;
class ListBox;
class TextBox;
class CommandButton;
class Timer;
class MenuItem;

// One loaded instance of a form: its window, its controls and menu items, the handlers the
// screens bind to them, and the focus. Made by Toolkit::form on the first reference, which
// runs the binders and then the Load event; gone after unload (a later reference loads it
// afresh from its stored layout). A Form& stays valid until the form is unloaded and the
// event loop has moved on.
//
// Handlers of a form's events run one at a time from the event loop. A text::RunTimeError
// raised in one is given the form's module name (if it has none yet) and goes on up; the
// toolkit catches nothing else.
class Form {
  public:
    Form(Toolkit& toolkit, const FormLayout& layout);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return layout_.name; }
    const std::string& module() const { return layout_.module; }
    Toolkit& toolkit() const { return *toolkit_; }

    // --- The window.
    void show();      // visible, on top of the other forms; returns at once
    void showModal(); // visible, and runs the event loop until the form is hidden or unloaded
    void hide();      // off the screen, still loaded
    void unload();    // runs Unload; a non-zero cancel flag keeps the form loaded
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool modal() const { return modal_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption) { caption_ = caption; }
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState state) { windowState_ = state; }
    int backColor() const { return backColor_; }
    void setBackColor(int colour) { backColor_ = colour & 0x0F; }
    int foreColor() const { return foreColor_; }
    void setForeColor(int colour) { foreColor_ = colour & 0x0F; }

    // --- Controls and menu items by name, letter case ignored ("MENULIST1" finds MenuList1).
    // A name (or element) the form lacks, or a control of another kind, raises "Control not
    // found".
    Control& control(std::string_view name, int index = 0);
    Label& label(std::string_view name, int index = 0);
    Frame& frame(std::string_view name, int index = 0);
    ListBox& list(std::string_view name, int index = 0);
    TextBox& textBox(std::string_view name, int index = 0);
    CommandButton& button(std::string_view name, int index = 0);
    Timer& timer(std::string_view name, int index = 0);
    MenuItem& menuItem(std::string_view name, int index = 0);
    // Any kind, for kinds added to the toolkit: form.controlAs<TextArea>("Text1").
    template <class T> T& controlAs(std::string_view name, int index = 0);

    // --- Events of the form.
    void onLoad(std::function<void()> handler);
    void onPaint(std::function<void()> handler);
    void onUnload(std::function<void(int& cancel)> handler);
    // Keys the form gets while none of its controls can take the focus.
    void onKeyDown(std::function<void(KeyArgs&)> handler);

    // --- Events of a control (every element of an array: the index comes first) or of a
    // menu item (onClick). Binding to a name the form lacks raises "Control not found".
    // Several handlers of one event run in the order they were bound.
    using IndexHandler = std::function<void(int index)>;
    using KeyHandler = std::function<void(int index, KeyArgs&)>;
    void onClick(std::string_view name, IndexHandler handler);
    void onDblClick(std::string_view name, IndexHandler handler);
    void onGotFocus(std::string_view name, IndexHandler handler);
    void onLostFocus(std::string_view name, IndexHandler handler);
    void onKeyDown(std::string_view name, KeyHandler handler);
    void onTimer(std::string_view name, IndexHandler handler);

    // --- The toolkit's side: geometry, focus, drawing and raising events.

    Rect outerRect() const;  // on the screen, border included
    Rect clientRect() const; // inside the border, below the menu-bar row
    Rect menuRow() const;    // the menu-bar row; empty when the form has no menu bar
    // The control-box cell on the top border, when the form has a control box.
    std::optional<Point> controlBoxCell() const;
    const std::vector<MenuItem*>& menuBar() const { return menuTitles_; }
    const std::vector<std::unique_ptr<FormMenu>>& menus() const { return menus_; }
    void addMenu(std::unique_ptr<FormMenu> menu);
    // Top-level controls of the client area, in tab (and drawing) order.
    const std::vector<Control*>& clientControls() const { return clientControls_; }
    // Every control of the form, nested ones included, in tab order (no menu items).
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }

    Control* focused() const { return focused_; }
    // Moves the focus: LostFocus on the old control, then GotFocus on the new one. A
    // set-focus made inside the LostFocus handler wins over the move that caused it.
    void moveFocus(Control& target, FocusCause cause);
    // Tab and Shift+Tab: the next (or previous) control in tab order that can take the focus.
    void tabFocus(bool forward);
    // Gives the focus to the first control that can take it when the focused one cannot any
    // more (it was hidden or disabled) or none has it.
    void settleFocus();
    Control* controlAt(Point screenCell) const;

    void draw(ScreenBuffer& screen) const;
    std::optional<Point> caretOnScreen() const;

    void raiseClick(const Control& control);
    void raiseDblClick(const Control& control);
    void raiseTimer(const Control& control);
    // The control's handlers, then the control's own action unless a handler consumed it.
    void deliverKey(Control& control, const KeyEvent& key);
    // The form's own key-down handlers.
    void deliverFormKey(const KeyEvent& key);
    void deliverPaint();
    bool paintPending() const { return paintPending_; }
    void requestPaint() { paintPending_ = true; }
    void setModal(bool modal) { modal_ = modal; }
    void setShown(bool visible) { visible_ = visible; }

  private:
    struct ControlHandlers {
        std::vector<IndexHandler> click, dblClick, gotFocus, lostFocus, timer;
        std::vector<KeyHandler> keyDown;
    };
    Control* find(std::string_view name, int index) const;
    ControlHandlers& handlersOf(std::string_view name);
    const ControlHandlers* handlersFor(const Control& control) const;
    void raise(const Control& control, std::vector<IndexHandler> ControlHandlers::*event);
    void build(const std::vector<MenuItemLayout>& items, MenuItem* parent);
    template <class Fn, class... Args> void guarded(const Fn& handler, Args&&... args);
    void load(); // runs the Load event; the toolkit calls it once the binders have run
    WindowFrame windowFrame() const;

    Toolkit* toolkit_;
    FormLayout layout_;
    std::vector<std::unique_ptr<Control>> controls_; // owns controls and menu items
    std::vector<Control*> clientControls_;
    std::vector<Control*> tabOrder_;
    std::vector<MenuItem*> menuTitles_;
    std::vector<std::unique_ptr<FormMenu>> menus_;
    std::map<std::string, ControlHandlers> handlers_; // by upper-cased name
    std::vector<std::function<void()>> loadHandlers_, paintHandlers_;
    std::vector<std::function<void(int&)>> unloadHandlers_;
    std::vector<std::function<void(KeyArgs&)>> keyHandlers_;
    std::string caption_;
    WindowState windowState_;
    int backColor_;
    int foreColor_;
    Control* focused_ = nullptr;
    Control* focusRequest_ = nullptr; // a set-focus made during a LostFocus handler
    int lostFocusDepth_ = 0;
    bool loaded_ = true;
    bool visible_ = false;
    bool modal_ = false;
    bool unloading_ = false;
    bool paintPending_ = false;

    friend class Toolkit; // runs Load and takes the form off the screen
};

template <class T> T& Form::controlAs(std::string_view name, int index) {
    if (auto* found = dynamic_cast<T*>(&control(name, index)))
        return *found;
    throw text::RunTimeError(text::ErrorCode::ControlNotFound);
}

} // namespace ui
