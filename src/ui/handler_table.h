#pragma once

#include "ui/control.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The events of a control or menu item that handlers are bound to by the control's name.
// Count is no event but their number: the table below has a place for each event before it,
// so a new event goes in front of it.
enum class ControlEvent { Click, DblClick, GotFocus, LostFocus, Timer, Count };

// The handlers the screens bind to one form: those of the form's own events, and those of its
// controls' events by control name, letter case ignored (every element of a control array
// shares them; the element's index comes first). Several handlers of one event run in the
// order they were bound, from a copy of the list, as a handler may bind further ones. A
// text::RunTimeError raised in one is given the form's module name (if it has none yet) and
// goes on up; nothing else is caught.
class HandlerTable {
  public:
    using Handler = std::function<void()>;
    using UnloadHandler = std::function<void(int& cancel)>;
    using FormKeyHandler = std::function<void(KeyArgs&)>;
    using IndexHandler = std::function<void(int index)>;
    using KeyHandler = std::function<void(int index, KeyArgs&)>;

    explicit HandlerTable(std::string module) : module_(std::move(module)) {}

    void onLoad(Handler handler) { load_.push_back(std::move(handler)); }
    void onPaint(Handler handler) { paint_.push_back(std::move(handler)); }
    void onUnload(UnloadHandler handler) { unload_.push_back(std::move(handler)); }
    void onKeyDown(FormKeyHandler handler) { keyDown_.push_back(std::move(handler)); }
    // The event is a template argument, so that binding one the table has no place for
    // (Count, or a number cast to the enum) does not build.
    template <ControlEvent event> void on(std::string_view control, IndexHandler handler) {
        static_assert(event >= ControlEvent{} && event < ControlEvent::Count,
                      "not a control event: the handler table has no place for it");
        bind(control, static_cast<std::size_t>(event), std::move(handler));
    }
    void onKeyDown(std::string_view control, KeyHandler handler);

    void raiseLoad();
    void raisePaint();
    void raiseUnload(int& cancel);
    void raiseKeyDown(KeyArgs& key);
    void raise(const Control& control, ControlEvent event);
    void raiseKeyDown(const Control& control, KeyArgs& key);

  private:
    struct ControlHandlers {
        std::array<std::vector<IndexHandler>, static_cast<std::size_t>(ControlEvent::Count)>
            byEvent;
        std::vector<KeyHandler> keyDown;
    };
    void bind(std::string_view control, std::size_t event, IndexHandler handler);
    const ControlHandlers* of(const Control& control) const;
    template <class Fn, class... Args> void runAll(const std::vector<Fn>& handlers, Args&&... args);

    std::string module_;
    std::map<std::string, ControlHandlers> controls_; // by upper-cased name
    std::vector<Handler> load_, paint_;
    std::vector<UnloadHandler> unload_;
    std::vector<FormKeyHandler> keyDown_;
};

} // namespace ui
