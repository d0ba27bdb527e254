#include "ui/form_window.h"

#include "ui/form_host.h"

namespace ui {

namespace {

// The menu-bar row's colours before a menu draws on it.
constexpr std::uint8_t kMenuRowColours = attribute(LightGrey, Black);

} // namespace

FormWindow::FormWindow(FormHost& host, const FormLayout& layout)
    : Form(layout), host_(&host), layout_(layout), handlers_(layout.module),
      controls_(*this, layout_), focus_(controls_.tabOrder(), handlers_) {}

FormWindow::~FormWindow() = default;

// --- Geometry.

WindowFrame FormWindow::windowFrame() const {
    const bool maximized = windowState() == WindowState::Maximized;
    return {maximized ? Rect{0, 0, kScreenWidth, kScreenHeight} : layout_.bounds,
            layout_.border,
            caption(),
            layout_.controlBox,
            layout_.minButton,
            layout_.maxButton,
            maximized};
}

Rect FormWindow::outerRect() const {
    return windowFrame().outer;
}

Rect FormWindow::clientRect() const {
    const Rect o = outerRect();
    const int border = layout_.border == BorderStyle::None ? 0 : 1;
    const int menu = controls_.menuTitles().empty() ? 0 : 1;
    return {o.x + border, o.y + border + menu, o.width - 2 * border, o.height - 2 * border - menu};
}

Rect FormWindow::menuRow() const {
    if (controls_.menuTitles().empty())
        return {};
    const Rect o = outerRect();
    const int border = layout_.border == BorderStyle::None ? 0 : 1;
    return {o.x + border, o.y + border, o.width - 2 * border, 1};
}

std::optional<Point> FormWindow::controlBoxCell() const {
    return ui::controlBoxCell(windowFrame());
}

// --- Drawing.

void FormWindow::draw(ScreenBuffer& screen) const {
    Canvas whole(screen);
    const WindowFrame frame = windowFrame();
    const std::uint8_t colours = attribute(backColor(), foreColor());
    whole.fill(frame.outer, ' ', colours);
    // The frame in the text colour, unless that is the background too (a blue window with
    // blue text), where it would not show.
    const int frameColour = foreColor() == backColor() ? BrightWhite : foreColor();
    drawWindowFrame(whole, frame, attribute(backColor(), frameColour));
    if (!controls_.menuTitles().empty())
        whole.fill(menuRow(), ' ', kMenuRowColours);
    const Rect client = clientRect();
    Canvas canvas(screen, {client.x, client.y}, client);
    for (const Control* c : controls_.clientControls())
        if (c->visible())
            c->draw(canvas);
    for (const auto& menu : menus_)
        menu->draw(whole);
}

std::optional<Point> FormWindow::caretOnScreen() const {
    const Control* focused = focus_.focused();
    if (!focused || !focused->showing())
        return std::nullopt;
    for (const auto& menu : menus_)
        if (menu->active())
            return std::nullopt;
    const auto caret = focused->caret();
    if (!caret)
        return std::nullopt;
    const Rect r = focused->screenRect();
    const Point at{r.x + caret->x, r.y + caret->y};
    if (!clientRect().contains(at))
        return std::nullopt;
    return at;
}

// --- Events.

void FormWindow::load() {
    handlers_.raiseLoad();
}

void FormWindow::deliverKey(Control& control, const KeyEvent& key) {
    KeyArgs args{key.code, key.shift, key.typed, false};
    handlers_.raiseKeyDown(control, args);
    if (!args.consumed && loaded() && control.acceptsInput())
        control.keyDown(key);
}

void FormWindow::deliverFormKey(const KeyEvent& key) {
    KeyArgs args{key.code, key.shift, key.typed, false};
    handlers_.raiseKeyDown(args);
}

void FormWindow::deliverPaint() {
    paintPending_ = false;
    handlers_.raisePaint();
}

} // namespace ui
