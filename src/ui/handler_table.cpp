#include "ui/handler_table.h"

#include "text/cp850.h"
#include "text/run_time_error.h"

namespace ui {

template <class Fn, class... Args>
void HandlerTable::runAll(const std::vector<Fn>& handlers, Args&&... args) {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a handler may bind more
    const std::vector<Fn> toRun = handlers;
    for (const Fn& handler : toRun) {
        try {
            handler(args...);
        } catch (text::RunTimeError& error) {
            error.nameModuleIfUnnamed(module_);
            throw;
        }
    }
}

void HandlerTable::bind(std::string_view control, std::size_t event, IndexHandler handler) {
    controls_[text::upperCase(control)].byEvent[event].push_back(std::move(handler));
}

void HandlerTable::onKeyDown(std::string_view control, KeyHandler handler) {
    controls_[text::upperCase(control)].keyDown.push_back(std::move(handler));
}

const HandlerTable::ControlHandlers* HandlerTable::of(const Control& control) const {
    const auto it = controls_.find(text::upperCase(control.name()));
    return it == controls_.end() ? nullptr : &it->second;
}

void HandlerTable::raise(const Control& control, ControlEvent event) {
    if (const ControlHandlers* handlers = of(control))
        runAll(handlers->byEvent[static_cast<std::size_t>(event)], control.index());
}

void HandlerTable::raiseKeyDown(const Control& control, KeyArgs& key) {
    if (const ControlHandlers* handlers = of(control))
        runAll(handlers->keyDown, control.index(), key);
}

void HandlerTable::raiseLoad() {
    runAll(load_);
}

void HandlerTable::raisePaint() {
    runAll(paint_);
}

void HandlerTable::raiseUnload(int& cancel) {
    runAll(unload_, cancel);
}

void HandlerTable::raiseKeyDown(KeyArgs& key) {
    runAll(keyDown_, key);
}

} // namespace ui
