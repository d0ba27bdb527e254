#pragma once

#include "ui/event.h"
#include "ui/focus_rules.h"
#include "ui/form.h"
#include "ui/form_controls.h"
#include "ui/form_menu.h"
#include "ui/handler_table.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/window_frame.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class FormHost;

// The toolkit's side of a form, which every Form is: where it lies on the screen, its
// controls in tab and drawing order, its menus, its focus, drawing it, and handing it the
// events the dispatch decided on. Only the toolkit's own parts (the toolkit, the dispatch, the
// kinds of control, the menus, the boxes) use it; the screens see Form.
class FormWindow final : public Form {
  public:
    FormWindow(FormHost& host, const FormLayout& layout);
    ~FormWindow();

    FormHost& host() const { return *host_; }
    const std::string& module() const { return layout_.module; }
    const FormControls& controls() const { return controls_; }
    HandlerTable& handlers() { return handlers_; }
    FocusRules& focus() { return focus_; }
    const FocusRules& focus() const { return focus_; }

    // --- Geometry.
    Rect outerRect() const;  // on the screen, border included
    Rect clientRect() const; // inside the border, below the menu-bar row
    Rect menuRow() const;    // the menu-bar row; empty when the form has no menu bar
    // The control-box cell on the top border, when the form has a control box.
    std::optional<Point> controlBoxCell() const;

    // --- Menus, made for this instance by the toolkit's menu factories.
    const std::vector<std::unique_ptr<FormMenu>>& menus() const { return menus_; }
    void addMenu(std::unique_ptr<FormMenu> menu) { menus_.push_back(std::move(menu)); }

    // --- Drawing.
    void draw(ScreenBuffer& screen) const;
    std::optional<Point> caretOnScreen() const;

    // --- Events the toolkit and the dispatch hand on.
    void load(); // the Load event, once the binders have run
    // The control's handlers, then the control's own action unless a handler consumed it.
    void deliverKey(Control& control, const KeyEvent& key);
    // The form's own key-down handlers.
    void deliverFormKey(const KeyEvent& key);
    void deliverPaint();
    bool paintPending() const { return paintPending_; }
    void requestPaint() { paintPending_ = true; }
    bool modal() const { return modal_; }
    void setModal(bool modal) { modal_ = modal; }
    using Form::setShown;

  private:
    WindowFrame windowFrame() const;

    FormHost* host_;
    FormLayout layout_;
    HandlerTable handlers_;
    FormControls controls_;
    FocusRules focus_;
    std::vector<std::unique_ptr<FormMenu>> menus_;
    bool modal_ = false;
    bool paintPending_ = false;
};

// Every Form is a FormWindow: the toolkit's parts reach its side of a form the screens hand them.
inline FormWindow& windowOf(Form& form) {
    return static_cast<FormWindow&>(form);
}
inline const FormWindow& windowOf(const Form& form) {
    return static_cast<const FormWindow&>(form);
}

} // namespace ui
