#include "ui/toolkit.h"

#include "text/cp850.h"
#include "text/run_time_error.h"
#include "ui/boxes.h"
#include "ui/control_menu.h"
#include "ui/dispatch.h"
#include "ui/form_window.h"
#include "ui/menu_bar.h"
#include "ui/screen_diff.h"
#include "ui/timer.h"

#include <algorithm>

namespace ui {

namespace {

constexpr Cell kDesktop{' ', attribute(Black, LightGrey)};

bool sameName(std::string_view a, std::string_view b) {
    return text::compareIgnoringCase(a, b) == 0;
}

} // namespace

InputEndedInModal::InputEndedInModal(std::string_view what)
    : std::runtime_error("the input ended inside the modal loop of " + std::string(what)) {}

Toolkit::Toolkit(Backend& backend) : backend_(&backend) {
    addFormMenu(makeControlMenu);
    addFormMenu(makeMenuBar);
}

Toolkit::~Toolkit() = default;

// --- Set-up.

void Toolkit::defineForm(const FormLayout& layout) {
    layouts_[text::upperCase(layout.name)] = layout;
}

void Toolkit::addBinder(std::string_view formName, std::function<void(Form&)> binder) {
    binders_[text::upperCase(formName)].push_back(std::move(binder));
}

void Toolkit::addFormMenu(FormMenuFactory factory) {
    menuFactories_.push_back(std::move(factory));
}

std::unique_ptr<Control> Toolkit::makeControl(FormWindow& form, const ControlLayout& layout) {
    ControlFactory& factory = factories_[layout.kind];
    if (!factory)
        factory = layout.kind->factory();
    return factory(form, layout);
}

// --- Forms.

Form& Toolkit::form(std::string_view name) {
    for (const auto& f : loaded_)
        if (f->loaded() && sameName(f->name(), name))
            return *f;
    const std::string key = text::upperCase(name);
    const auto layout = layouts_.find(key);
    if (layout == layouts_.end())
        throw text::RunTimeError(text::ErrorCode::ControlNotFound);
    loaded_.push_back(std::make_unique<FormWindow>(*this, layout->second));
    FormWindow& made = *loaded_.back();
    for (const auto& factory : menuFactories_)
        if (auto menu = factory(made))
            made.addMenu(std::move(menu));
    if (const auto binders = binders_.find(key); binders != binders_.end())
        for (const auto& bind : binders->second)
            bind(made);
    made.load();
    return made;
}

bool Toolkit::isLoaded(std::string_view name) const {
    return std::any_of(loaded_.begin(), loaded_.end(),
                       [&](const auto& f) { return f->loaded() && sameName(f->name(), name); });
}

bool Toolkit::anyLoaded() const {
    return std::any_of(loaded_.begin(), loaded_.end(), [](const auto& f) { return f->loaded(); });
}

void Toolkit::showForm(FormWindow& form) {
    stack_.show(form);
}

void Toolkit::hideForm(FormWindow& form) {
    stack_.hide(form);
}

void Toolkit::retire(FormWindow& form) {
    const auto at = std::find_if(loaded_.begin(), loaded_.end(),
                                 [&](const auto& f) { return f.get() == &form; });
    if (at == loaded_.end())
        return;
    retired_.push_back(std::move(*at));
    loaded_.erase(at);
}

void Toolkit::showModal(FormWindow& form) {
    showForm(form);
    form.setModal(true);
    struct Modeless {
        FormWindow& form;
        ~Modeless() { form.setModal(false); }
    } modeless{form};
    loop([&] { return !form.loaded() || !form.visible(); }, false, form.name());
}

// --- The event loop.

int Toolkit::run(std::string_view startupForm) {
    for (const auto& [form, binders] : binders_)
        if (!layouts_.contains(form))
            throw std::logic_error("a screen binds handlers to the form \"" + form +
                                   "\", which is not defined");
    try {
        form(startupForm).show();
    } catch (const QuitRequest&) {
        return *exitCode_; // a quit in the Load event
    }
    return runPending();
}

int Toolkit::runPending() {
    if (exitCode_)
        return *exitCode_;
    try {
        loop([this] { return !anyLoaded(); }, true, "");
    } catch (const QuitRequest&) {
        return *exitCode_;
    }
    retired_.clear();
    present();
    return 0;
}

void Toolkit::quit(int exitCode) {
    exitCode_ = exitCode;
    throw QuitRequest{};
}

void Toolkit::loop(const std::function<bool()>& done, bool topLevel, std::string_view waitingFor) {
    while (!done()) {
        // Forms unloaded by earlier events are destroyed only here, where no handler of
        // theirs can still be running.
        if (topLevel)
            retired_.clear();
        if (FormWindow* active = activeForm())
            active->focus().settle();
        deliverPaints();
        if (done())
            return;
        present();
        const Event event = backend_->waitEvent(nextTimerDue());
        if (std::holds_alternative<InputEnded>(event)) {
            if (topLevel)
                return;
            throw InputEndedInModal(waitingFor);
        }
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (FormWindow* active = activeForm())
                dispatchKey(*active, *key);
        } else if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
            dispatchMouse(*this, stack_, *mouse, clicks_);
        }
        fireDueTimers();
    }
}

void Toolkit::deliverPaints() {
    const std::vector<FormWindow*> windows = stack_.windows();
    for (FormWindow* w : windows)
        if (w->visible() && w->paintPending())
            w->deliverPaint();
}

std::vector<Timer*> Toolkit::timers() const {
    std::vector<Timer*> all;
    const auto add = [&all](const FormWindow& f) {
        for (Control* c : f.controls().tabOrder())
            if (auto* timer = dynamic_cast<Timer*>(c))
                all.push_back(timer);
    };
    for (const auto& f : loaded_)
        add(*f);
    // A box's window is on the stack without being one of the defined forms.
    for (const FormWindow* w : windows())
        if (std::none_of(loaded_.begin(), loaded_.end(),
                         [w](const auto& f) { return f.get() == w; }))
            add(*w);
    return all;
}

std::optional<Millis> Toolkit::nextTimerDue() const {
    std::optional<Millis> next;
    for (const Timer* timer : timers())
        if (const auto due = timer->due(); due && (!next || *due < *next))
            next = due;
    return next;
}

void Toolkit::fireDueTimers() {
    const Millis now = backend_->now();
    for (Timer* timer : timers())
        if (timer->form().loaded())
            timer->tickIfDue(now);
}

void Toolkit::present() {
    screen_.clear(kDesktop);
    for (const FormWindow* w : stack_.windows())
        w->draw(screen_);
    const FormWindow* active = activeForm();
    const std::optional<Point> caret = active ? active->caretOnScreen() : std::nullopt;
    const std::vector<Span> changed =
        presentedValid_ ? changedSpans(presented_, screen_) : wholeScreen();
    if (changed.empty() && caret == presentedCaret_)
        return;
    backend_->present(screen_, changed, caret);
    presented_ = screen_;
    presentedValid_ = true;
    presentedCaret_ = caret;
}

// --- Boxes.

int Toolkit::messageBox(std::string_view prompt, int buttons, std::string_view title) {
    return runMessageBox(*this, prompt, buttons, title);
}

std::string Toolkit::inputBox(std::string_view prompt, std::string_view title) {
    return runInputBox(*this, prompt, title);
}

bool Toolkit::waitBox(std::string_view prompt, const std::function<bool()>& done, int pollMs,
                      std::string_view title) {
    return runWaitBox(*this, prompt, title, done, pollMs);
}

// --- The terminal and the clock.

void Toolkit::runOutside(const std::function<void()>& outside) {
    backend_->suspend();
    outside();
    backend_->resume();
    presentedValid_ = false;
}

void Toolkit::showOutsideUntilKey() {
    backend_->showOutsideUntilKey(); // the back end shows its screen again itself
}

void Toolkit::bell() {
    backend_->bell();
}

Millis Toolkit::now() {
    return backend_->now();
}

} // namespace ui
