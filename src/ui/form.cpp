#include "ui/form.h"

#include "text/cp850.h"
#include "ui/command_button.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu_item.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return text::compareIgnoringCase(a, b) == 0;
}

// Pops a count back up however the scope is left.
class Nesting {
  public:
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    int& depth_;
};

// The menu-bar row's colours before a menu draws on it.
constexpr std::uint8_t kMenuRowColours = attribute(LightGrey, Black);

Control* hit(const std::vector<Control*>& controls, Point cell) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control* c = *it;
        if (!c->visible() || !c->screenRect().contains(cell))
            continue;
        if (Control* inner = hit(c->children(), cell))
            return inner;
        return c;
    }
    return nullptr;
}

} // namespace

Form::Form(Toolkit& toolkit, const FormLayout& layout)
    : toolkit_(&toolkit), layout_(layout), caption_(layout.caption),
      windowState_(layout.windowState), backColor_(layout.backColor & 0x0F),
      foreColor_(layout.foreColor & 0x0F) {
    for (const ControlLayout& item : layout_.controls) {
        std::unique_ptr<Control> control = toolkit.makeControl(*this, item);
        if (item.container.empty()) {
            clientControls_.push_back(control.get());
        } else {
            Control* container = find(item.container, 0);
            if (!container)
                throw std::invalid_argument("form " + layout_.name + ": the container " +
                                            item.container + " of " + item.name +
                                            " must come before it");
            container->adopt(*control);
        }
        tabOrder_.push_back(control.get());
        controls_.push_back(std::move(control));
    }
    build(layout_.menuBar, nullptr);
}

Form::~Form() = default;

void Form::build(const std::vector<MenuItemLayout>& items, MenuItem* parent) {
    for (const MenuItemLayout& item : items) {
        auto made = std::make_unique<MenuItem>(*this, item, parent);
        MenuItem& ref = *made;
        controls_.push_back(std::move(made));
        if (parent)
            parent->add(ref);
        else
            menuTitles_.push_back(&ref);
        build(item.items, &ref);
    }
}

template <class Fn, class... Args> void Form::guarded(const Fn& handler, Args&&... args) {
    try {
        handler(std::forward<Args>(args)...);
    } catch (text::RunTimeError& error) {
        error.nameModuleIfUnnamed(module());
        throw;
    }
}

// --- The window.

void Form::load() {
    const auto handlers = loadHandlers_;
    for (const auto& handler : handlers)
        guarded(handler);
}

void Form::show() {
    if (loaded_)
        toolkit_->showForm(*this);
}

void Form::showModal() {
    if (loaded_)
        toolkit_->showModal(*this);
}

void Form::hide() {
    toolkit_->hideForm(*this);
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
        const auto handlers = unloadHandlers_;
        for (const auto& handler : handlers)
            guarded(handler, cancel);
    }
    if (cancel != 0)
        return;
    loaded_ = false;
    toolkit_->hideForm(*this);
    toolkit_->retire(*this);
}

// --- Controls by name.

Control* Form::find(std::string_view name, int index) const {
    for (const auto& c : controls_)
        if (c->index() == index && sameName(c->name(), name))
            return c.get();
    return nullptr;
}

Control& Form::control(std::string_view name, int index) {
    if (Control* c = find(name, index))
        return *c;
    throw text::RunTimeError(text::ErrorCode::ControlNotFound);
}

Label& Form::label(std::string_view name, int index) {
    return controlAs<Label>(name, index);
}
Frame& Form::frame(std::string_view name, int index) {
    return controlAs<Frame>(name, index);
}
ListBox& Form::list(std::string_view name, int index) {
    return controlAs<ListBox>(name, index);
}
TextBox& Form::textBox(std::string_view name, int index) {
    return controlAs<TextBox>(name, index);
}
CommandButton& Form::button(std::string_view name, int index) {
    return controlAs<CommandButton>(name, index);
}
Timer& Form::timer(std::string_view name, int index) {
    return controlAs<Timer>(name, index);
}
MenuItem& Form::menuItem(std::string_view name, int index) {
    return controlAs<MenuItem>(name, index);
}

// --- Binding handlers.

void Form::onLoad(std::function<void()> handler) {
    loadHandlers_.push_back(std::move(handler));
}
void Form::onPaint(std::function<void()> handler) {
    paintHandlers_.push_back(std::move(handler));
}
void Form::onUnload(std::function<void(int&)> handler) {
    unloadHandlers_.push_back(std::move(handler));
}
void Form::onKeyDown(std::function<void(KeyArgs&)> handler) {
    keyHandlers_.push_back(std::move(handler));
}

Form::ControlHandlers& Form::handlersOf(std::string_view name) {
    const bool known = std::any_of(controls_.begin(), controls_.end(),
                                   [&](const auto& c) { return sameName(c->name(), name); });
    if (!known)
        throw text::RunTimeError(text::ErrorCode::ControlNotFound);
    return handlers_[text::upperCase(name)];
}

void Form::onClick(std::string_view name, IndexHandler handler) {
    handlersOf(name).click.push_back(std::move(handler));
}
void Form::onDblClick(std::string_view name, IndexHandler handler) {
    handlersOf(name).dblClick.push_back(std::move(handler));
}
void Form::onGotFocus(std::string_view name, IndexHandler handler) {
    handlersOf(name).gotFocus.push_back(std::move(handler));
}
void Form::onLostFocus(std::string_view name, IndexHandler handler) {
    handlersOf(name).lostFocus.push_back(std::move(handler));
}
void Form::onKeyDown(std::string_view name, KeyHandler handler) {
    handlersOf(name).keyDown.push_back(std::move(handler));
}
void Form::onTimer(std::string_view name, IndexHandler handler) {
    handlersOf(name).timer.push_back(std::move(handler));
}

// --- Geometry.

WindowFrame Form::windowFrame() const {
    const bool maximized = windowState_ == WindowState::Maximized;
    return {maximized ? Rect{0, 0, kScreenWidth, kScreenHeight} : layout_.bounds,
            layout_.border,
            caption_,
            layout_.controlBox,
            layout_.minButton,
            layout_.maxButton,
            maximized};
}

Rect Form::outerRect() const {
    return windowFrame().outer;
}

Rect Form::clientRect() const {
    const Rect o = outerRect();
    const int border = layout_.border == BorderStyle::None ? 0 : 1;
    const int menu = menuTitles_.empty() ? 0 : 1;
    return {o.x + border, o.y + border + menu, o.width - 2 * border, o.height - 2 * border - menu};
}

Rect Form::menuRow() const {
    if (menuTitles_.empty())
        return {};
    const Rect o = outerRect();
    const int border = layout_.border == BorderStyle::None ? 0 : 1;
    return {o.x + border, o.y + border, o.width - 2 * border, 1};
}

std::optional<Point> Form::controlBoxCell() const {
    return ui::controlBoxCell(windowFrame());
}

void Form::addMenu(std::unique_ptr<FormMenu> menu) {
    menus_.push_back(std::move(menu));
}

Control* Form::controlAt(Point screenCell) const {
    return hit(clientControls_, screenCell);
}

// --- Focus.

void Form::moveFocus(Control& target, FocusCause cause) {
    if (lostFocusDepth_ > 0) {
        // Asked from a LostFocus handler: this wins over the move under way.
        focusRequest_ = &target;
        return;
    }
    Control* next = &target;
    if (Control* old = focused_; old && old != next) {
        focusRequest_ = nullptr;
        {
            Nesting nesting(lostFocusDepth_);
            old->focusChanged(false, cause);
            raise(*old, &ControlHandlers::lostFocus);
        }
        if (focusRequest_) {
            next = focusRequest_;
            cause = FocusCause::Code;
            focusRequest_ = nullptr;
        }
    } else if (old == next) {
        return;
    }
    if (!loaded_ || !next->canTakeFocus()) {
        focused_ = nullptr;
        return;
    }
    focused_ = next;
    next->focusChanged(true, cause);
    raise(*next, &ControlHandlers::gotFocus);
}

void Form::tabFocus(bool forward) {
    const int n = static_cast<int>(tabOrder_.size());
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), focused_);
    const int from =
        at == tabOrder_.end() ? (forward ? -1 : n) : static_cast<int>(at - tabOrder_.begin());
    for (int step = 1; step <= n; ++step) {
        const int i = ((from + (forward ? step : -step)) % n + n) % n;
        if (tabOrder_[static_cast<std::size_t>(i)]->canTakeFocus()) {
            moveFocus(*tabOrder_[static_cast<std::size_t>(i)], FocusCause::Keyboard);
            return;
        }
    }
}

void Form::settleFocus() {
    if (focused_ && focused_->canTakeFocus())
        return;
    for (Control* c : tabOrder_) {
        if (c->canTakeFocus()) {
            moveFocus(*c, FocusCause::Code);
            return;
        }
    }
    focused_ = nullptr;
}

// --- Drawing.

void Form::draw(ScreenBuffer& screen) const {
    Canvas whole(screen);
    const WindowFrame frame = windowFrame();
    const std::uint8_t colours = attribute(backColor_, foreColor_);
    whole.fill(frame.outer, ' ', colours);
    // The frame in the text colour, unless that is the background too (a blue window with
    // blue text), where it would not show.
    const int frameColour = foreColor_ == backColor_ ? BrightWhite : foreColor_;
    drawWindowFrame(whole, frame, attribute(backColor_, frameColour));
    if (!menuTitles_.empty())
        whole.fill(menuRow(), ' ', kMenuRowColours);
    const Rect client = clientRect();
    Canvas canvas(screen, {client.x, client.y}, client);
    for (const Control* c : clientControls_)
        if (c->visible())
            c->draw(canvas);
    for (const auto& menu : menus_)
        menu->draw(whole);
}

std::optional<Point> Form::caretOnScreen() const {
    if (!focused_ || !focused_->showing())
        return std::nullopt;
    for (const auto& menu : menus_)
        if (menu->active())
            return std::nullopt;
    const auto caret = focused_->caret();
    if (!caret)
        return std::nullopt;
    const Rect r = focused_->screenRect();
    const Point at{r.x + caret->x, r.y + caret->y};
    if (!clientRect().contains(at))
        return std::nullopt;
    return at;
}

// --- Raising events.

const Form::ControlHandlers* Form::handlersFor(const Control& control) const {
    const auto it = handlers_.find(text::upperCase(control.name()));
    return it == handlers_.end() ? nullptr : &it->second;
}

void Form::raise(const Control& control, std::vector<IndexHandler> ControlHandlers::*event) {
    const ControlHandlers* handlers = handlersFor(control);
    if (!handlers)
        return;
    // A copy: a handler may bind further handlers.
    const std::vector<IndexHandler> toRun = handlers->*event;
    for (const auto& handler : toRun)
        guarded(handler, control.index());
}

void Form::raiseClick(const Control& control) {
    raise(control, &ControlHandlers::click);
}
void Form::raiseDblClick(const Control& control) {
    raise(control, &ControlHandlers::dblClick);
}
void Form::raiseTimer(const Control& control) {
    raise(control, &ControlHandlers::timer);
}

void Form::deliverKey(Control& control, const KeyEvent& key) {
    KeyArgs args{key.code, key.shift, key.typed, false};
    if (const ControlHandlers* handlers = handlersFor(control)) {
        const std::vector<KeyHandler> toRun = handlers->keyDown;
        for (const auto& handler : toRun)
            guarded(handler, control.index(), args);
    }
    if (!args.consumed && loaded_ && control.acceptsInput())
        control.keyDown(key);
}

void Form::deliverFormKey(const KeyEvent& key) {
    KeyArgs args{key.code, key.shift, key.typed, false};
    const auto toRun = keyHandlers_;
    for (const auto& handler : toRun)
        guarded(handler, args);
}

void Form::deliverPaint() {
    paintPending_ = false;
    const auto toRun = paintHandlers_;
    for (const auto& handler : toRun)
        guarded(handler);
}

} // namespace ui
