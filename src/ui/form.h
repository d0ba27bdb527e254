#pragma once

#include "text/run_time_error.h"
#include "ui/handler_table.h"
#include "ui/layout.h"

#include <string>
#include <string_view>

namespace ui {

class Control;
class FormWindow;
class MenuItem;

// What the screens see of one loaded instance of a form: its window, its controls and menu
// items by name, and the handlers they bind. Made by Toolkit::form on the first reference,
// which runs the binders and then the Load event; gone after unload (a later reference loads
// it afresh from its stored layout). A Form& stays valid until the form is unloaded and the
// event loop has moved on.
//
// Handlers of a form's events run one at a time from the event loop (see HandlerTable). The
// rest (where the form lies, its focus, drawing it, handing it events) is the toolkit's side,
// FormWindow, which every Form is.
class Form {
  public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }

    // --- The window.
    void show();      // visible, on top of the other forms; returns at once
    void showModal(); // visible, and runs the event loop until the form is hidden or unloaded
    void hide();      // off the screen, still loaded
    void unload();    // runs Unload; a non-zero cancel flag keeps the form loaded
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption) { caption_ = caption; }
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState state) { windowState_ = state; }
    int backColor() const { return backColor_; }
    void setBackColor(int colour) { backColor_ = colour & 0x0F; }
    int foreColor() const { return foreColor_; }
    void setForeColor(int colour) { foreColor_ = colour & 0x0F; }

    // --- Controls and menu items by name, letter case ignored ("MENULIST1" finds MenuList1),
    // as any control or as one of a kind: form.control<ListBox>("MenuList1"). A name (or
    // element) the form lacks, or a control of another kind, raises "Control not found".
    Control& control(std::string_view name, int index = 0);
    template <class T> T& control(std::string_view name, int index = 0);
    MenuItem& menuItem(std::string_view name, int index = 0);

    // --- Events of the form.
    void onLoad(std::function<void()> handler);
    void onPaint(std::function<void()> handler);
    void onUnload(std::function<void(int& cancel)> handler);
    // Keys the form gets while none of its controls can take the focus.
    void onKeyDown(std::function<void(KeyArgs&)> handler);

    // --- Events of a control (every element of an array: the index comes first) or of a
    // menu item (onClick). Binding to a name the form lacks raises "Control not found".
    // Several handlers of one event run in the order they were bound.
    using IndexHandler = HandlerTable::IndexHandler;
    using KeyHandler = HandlerTable::KeyHandler;
    void onClick(std::string_view name, IndexHandler handler);
    void onDblClick(std::string_view name, IndexHandler handler);
    void onGotFocus(std::string_view name, IndexHandler handler);
    void onLostFocus(std::string_view name, IndexHandler handler);
    void onKeyDown(std::string_view name, KeyHandler handler);
    void onTimer(std::string_view name, IndexHandler handler);

  protected:
    explicit Form(const FormLayout& layout);
    ~Form() = default;
    void setShown(bool visible) { visible_ = visible; }

  private:
    FormWindow& window();
    // The form's handler table, once `control` is known to be one of the form's names.
    HandlerTable& handlersOf(std::string_view control);

    std::string name_;
    std::string caption_;
    WindowState windowState_;
    int backColor_;
    int foreColor_;
    bool loaded_ = true;
    bool visible_ = false;
    bool unloading_ = false;
};

template <class T> T& Form::control(std::string_view name, int index) {
    if (auto* found = dynamic_cast<T*>(&control(name, index)))
        return *found;
    throw text::RunTimeError(text::ErrorCode::ControlNotFound);
}

} // namespace ui
