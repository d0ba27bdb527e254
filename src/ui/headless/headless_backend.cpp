#include "ui/headless/headless_backend.h"

#include "text/cp850.h"
#include "ui/headless/key_names.h"

#include <stdexcept>

namespace ui {

void HeadlessBackend::key(std::string_view name) {
    const auto event = parseKeyName(name);
    if (!event)
        throw std::invalid_argument("no key is named \"" + std::string(name) + "\"");
    script_.emplace_back(*event);
}

void HeadlessBackend::type(std::string_view utf8) {
    const auto cp850 = text::fromUtf8(utf8);
    if (!cp850)
        throw std::invalid_argument("code page 850 cannot type \"" + std::string(utf8) + "\"");
    for (char ch : *cp850)
        script_.emplace_back(typedKey(static_cast<std::uint8_t>(ch)));
}

void HeadlessBackend::click(int x, int y) {
    script_.emplace_back(MouseEvent{MouseEvent::Kind::Press, x, y, 1});
    script_.emplace_back(MouseEvent{MouseEvent::Kind::Release, x, y, 1});
}

void HeadlessBackend::doubleClick(int x, int y) {
    click(x, y);
    click(x, y);
}

void HeadlessBackend::wheel(int x, int y, int notches) {
    const auto kind = notches > 0 ? MouseEvent::Kind::WheelDown : MouseEvent::Kind::WheelUp;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i)
        script_.emplace_back(MouseEvent{kind, x, y, 0});
}

void HeadlessBackend::wait(Millis time) {
    script_.emplace_back(Wait{time});
}

void HeadlessBackend::check(std::function<void()> check) {
    script_.emplace_back(std::move(check));
}

std::string HeadlessBackend::text(int x, int y, int width) const {
    std::string cp850;
    for (int i = x; i < x + width && i < kScreenWidth; ++i)
        cp850 += static_cast<char>(screen_.at(i, y).ch);
    return text::toUtf8(cp850);
}

std::string HeadlessBackend::row(int y) const {
    return text(0, y, kScreenWidth);
}

std::uint8_t HeadlessBackend::attributeAt(int x, int y) const {
    return screen_.at(x, y).attr;
}

void HeadlessBackend::present(const ScreenBuffer& screen, std::span<const Span> changed,
                              std::optional<Point> caret) {
    // Only the cells named as changed are taken, as a terminal would: a change the toolkit
    // failed to report stays unseen here too.
    for (const Span& span : changed)
        for (int x = span.first; x <= span.last; ++x)
            screen_.at(x, span.row) = screen.at(x, span.row);
    caret_ = caret;
    lastChanges_.assign(changed.begin(), changed.end());
    ++presents_;
}

Event HeadlessBackend::waitEvent(std::optional<Millis> deadline) {
    while (!script_.empty()) {
        Step& step = script_.front();
        if (auto* wait = std::get_if<Wait>(&step)) {
            if (deadline && now_ + wait->left >= *deadline) {
                // The wait reaches the deadline: time passes up to it, the rest of the wait
                // stays in the script.
                const Millis passed = std::max(Millis{0}, *deadline - now_);
                now_ += passed;
                wait->left -= passed;
                if (wait->left <= Millis{0})
                    script_.pop_front();
                return TimedOut{};
            }
            now_ += wait->left;
            script_.pop_front();
            continue;
        }
        if (deadline && *deadline <= now_)
            return TimedOut{};
        if (auto* check = std::get_if<std::function<void()>>(&step)) {
            const auto run = std::move(*check);
            script_.pop_front();
            run();
            continue;
        }
        Event event = std::holds_alternative<KeyEvent>(step) ? Event{std::get<KeyEvent>(step)}
                                                             : Event{std::get<MouseEvent>(step)};
        script_.pop_front();
        return event;
    }
    return InputEnded{};
}

void HeadlessBackend::showOutsideUntilKey() {
    ++outsideShows_;
    for (;;) {
        const Event event = waitEvent(std::nullopt);
        if (!std::holds_alternative<MouseEvent>(event))
            return;
    }
}

} // namespace ui
