#include "ui/form.h"

#include "ui/form_host.h"
#include "ui/form_window.h"
#include "ui/menu_item.h"

namespace ui {

Form::Form(const FormLayout& layout)
    : name_(layout.name), caption_(layout.caption), windowState_(layout.windowState),
      backColor_(layout.backColor & 0x0F), foreColor_(layout.foreColor & 0x0F) {}

FormWindow& Form::window() {
    return windowOf(*this);
}

// --- The window.

void Form::show() {
    if (loaded_)
        window().host().showForm(window());
}

void Form::showModal() {
    if (loaded_)
        window().host().showModal(window());
}

void Form::hide() {
    window().host().hideForm(window());
}

void Form::unload() {
    if (!loaded_ || unloading_)
        return;
    int cancel = 0;
    {
        unloading_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{unloading_};
        window().handlers().raiseUnload(cancel);
    }
    if (cancel != 0)
        return;
    loaded_ = false;
    window().host().hideForm(window());
    window().host().retire(window());
}

// --- Controls by name.

Control& Form::control(std::string_view name, int index) {
    if (Control* c = window().controls().find(name, index))
        return *c;
    throw text::RunTimeError(text::ErrorCode::ControlNotFound);
}

MenuItem& Form::menuItem(std::string_view name, int index) {
    return control<MenuItem>(name, index);
}

// --- Binding handlers.

void Form::onLoad(std::function<void()> handler) {
    window().handlers().onLoad(std::move(handler));
}
void Form::onPaint(std::function<void()> handler) {
    window().handlers().onPaint(std::move(handler));
}
void Form::onUnload(std::function<void(int&)> handler) {
    window().handlers().onUnload(std::move(handler));
}
void Form::onKeyDown(std::function<void(KeyArgs&)> handler) {
    window().handlers().onKeyDown(std::move(handler));
}

HandlerTable& Form::handlersOf(std::string_view control) {
    if (!window().controls().has(control))
        throw text::RunTimeError(text::ErrorCode::ControlNotFound);
    return window().handlers();
}

void Form::onClick(std::string_view name, IndexHandler handler) {
    handlersOf(name).on<ControlEvent::Click>(name, std::move(handler));
}
void Form::onDblClick(std::string_view name, IndexHandler handler) {
    handlersOf(name).on<ControlEvent::DblClick>(name, std::move(handler));
}
void Form::onGotFocus(std::string_view name, IndexHandler handler) {
    handlersOf(name).on<ControlEvent::GotFocus>(name, std::move(handler));
}
void Form::onLostFocus(std::string_view name, IndexHandler handler) {
    handlersOf(name).on<ControlEvent::LostFocus>(name, std::move(handler));
}
void Form::onKeyDown(std::string_view name, KeyHandler handler) {
    handlersOf(name).onKeyDown(name, std::move(handler));
}
void Form::onTimer(std::string_view name, IndexHandler handler) {
    handlersOf(name).on<ControlEvent::Timer>(name, std::move(handler));
}

} // namespace ui
