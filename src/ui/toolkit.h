#pragma once

#include "ui/backend.h"
#include "ui/click_tracker.h"
#include "ui/control.h"
#include "ui/control_kind.h"
#include "ui/form.h"
#include "ui/form_host.h"
#include "ui/form_menu.h"
#include "ui/layout.h"
#include "ui/window_stack.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Timer;

// The input ended while a modal form or box waited for an answer: in a test, a script that
// ran dry too early; on a terminal, one that went away.
class InputEndedInModal : public std::runtime_error {
  public:
    explicit InputEndedInModal(std::string_view what);
};

// What Toolkit::quit throws to leave every event loop at once; run() and runPending() catch
// it. It is no std::exception, so that nothing that handles errors takes it for one.
struct QuitRequest {};

// The forms toolkit: the defined forms and their loaded instances, the stack of windows on
// the screen, and the event loop. After each event the whole stack of visible forms is drawn
// again into one screen buffer and the back end is given only the cells that changed. The
// forms and the parts inside them see it as their FormHost.
class Toolkit final : public FormHost {
  public:
    explicit Toolkit(Backend& backend);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // --- Set-up, before run.
    void defineForm(const FormLayout& layout);
    // A binder attaches the screens' handlers to a new instance of the form; several may
    // bind one form, and they run in the order added, before the instance's Load event.
    void addBinder(std::string_view formName, std::function<void(Form&)> binder);
    // A seam for menus that live outside this file set. Every form has the control-box menu
    // and the menu bar (when its layout has them) without asking; a menu added here comes
    // after those in the dispatch of the form's input.
    void addFormMenu(FormMenuFactory factory);

    // --- Forms by name, letter case ignored. form() loads the form on its first reference
    // (running the binders and its Load event); a name never defined raises "Control not
    // found".
    Form& form(std::string_view name);
    bool isLoaded(std::string_view name) const;

    // Loads and shows the start-up form, then runs the event loop until no form is loaded,
    // the input ends or the program quits. The program's exit code: quit's, else 0. A binder
    // added for a form that was never defined would never run: run raises std::logic_error
    // naming the form instead, before anything loads.
    int run(std::string_view startupForm);
    // Runs the event loop again (a test that queued more input), likewise; after a quit it
    // returns at once.
    int runPending();

    // Ends the program with `exitCode`: every event loop, the nested ones of modal forms and
    // boxes included, is left at once, and nothing that called them runs on. No Unload event
    // runs and nothing more is drawn. Called outside the event loop, it raises QuitRequest
    // to its caller.
    [[noreturn]] void quit(int exitCode);
    // The code quit was given; none while the program runs.
    std::optional<int> exitCode() const { return exitCode_; }

    // --- Modal boxes (ui/boxes.h), each a nested event loop on the same input; they return
    // the answer. buttons 0: "OK" (returns 1); 1: "OK" and "Cancel" (returns 1 or 2). No
    // title when the title is empty.
    int messageBox(std::string_view prompt, int buttons = 0, std::string_view title = "");
    static constexpr int kOkCancel = 1; // the buttons of a confirmation
    static constexpr int kOk = 1;       // the answer that confirms
    // The typed text on OK or Enter; "" on Cancel or Esc.
    std::string inputBox(std::string_view prompt, std::string_view title = "");
    // The prompt with a Cancel button until `done`, asked every `pollMs` ms, comes true
    // (true) or the person gives the wait up with Cancel or Esc (false).
    bool waitBox(std::string_view prompt, const std::function<bool()>& done, int pollMs,
                 std::string_view title = "");

    // Hands the terminal to `outside` (the DOS shell) and takes it back with a full redraw.
    // When `outside` raises, the terminal stays handed over: the error report comes next.
    void runOutside(const std::function<void()>& outside);
    // Shows what the last program outside left on the terminal until a key is pressed; the
    // key goes to nobody.
    void showOutsideUntilKey();

    // --- The forms' side (FormHost).
    void showForm(FormWindow& form) override;
    void showModal(FormWindow& form) override;
    void hideForm(FormWindow& form) override;
    void retire(FormWindow& form) override; // destroyed once the loop is back at the top
    std::unique_ptr<Control> makeControl(FormWindow& form, const ControlLayout& layout) override;
    void present() override;
    void bell() override;
    Millis now() override;
    const std::vector<FormWindow*>& windows() const { return stack_.windows(); } // bottom to top
    FormWindow* activeForm() const { return stack_.active(); }

  private:
    void loop(const std::function<bool()>& done, bool topLevel, std::string_view waitingFor);
    std::vector<Timer*> timers() const; // of every loaded form
    void fireDueTimers();
    std::optional<Millis> nextTimerDue() const;
    void deliverPaints();
    bool anyLoaded() const;

    Backend* backend_;
    std::map<std::string, FormLayout> layouts_; // by upper-cased name
    std::map<std::string, std::vector<std::function<void(Form&)>>> binders_;
    std::map<const ControlKind*, ControlFactory> factories_;
    std::vector<FormMenuFactory> menuFactories_;
    std::vector<std::unique_ptr<FormWindow>> loaded_; // the defined forms' instances, in load order
    std::vector<std::unique_ptr<FormWindow>> retired_;
    WindowStack stack_;
    ClickTracker clicks_;
    ScreenBuffer screen_;
    ScreenBuffer presented_;
    bool presentedValid_ = false;
    std::optional<Point> presentedCaret_;
    std::optional<int> exitCode_;
};

} // namespace ui
