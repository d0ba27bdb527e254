// A small program on the terminal back end for the tests in a real terminal: it shows the 16
// colours and the box characters, and echoes every event it receives as text, so that a test
// can read from the screen what the back end decoded, with the caret after the newest echo.
// Ctrl+Q ends it.

#include "ui/terminal/terminal_backend.h"

#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kEchoRows = 10;
constexpr int kEchoRow = 7, kEchoColumn = 4;

void write(ui::ScreenBuffer& screen, int x, int y, std::string_view cp850, std::uint8_t attr) {
    for (char c : cp850) {
        if (x >= ui::kScreenWidth)
            return;
        screen.at(x++, y) = {static_cast<std::uint8_t>(c), attr};
    }
}

std::string describe(const ui::Event& event) {
    if (const auto* k = std::get_if<ui::KeyEvent>(&event))
        return "key=" + std::to_string(k->code) + " shift=" + std::to_string(k->shift) +
               " typed=" + std::to_string(k->typed);
    if (const auto* m = std::get_if<ui::MouseEvent>(&event)) {
        constexpr const char* kKinds[] = {"press", "release", "drag", "wheel-up", "wheel-down"};
        return std::string("mouse=") + kKinds[static_cast<int>(m->kind)] +
               " x=" + std::to_string(m->x) + " y=" + std::to_string(m->y) +
               " button=" + std::to_string(m->button);
    }
    return "input ended";
}

ui::ScreenBuffer compose(const std::deque<std::string>& echoes) {
    ui::ScreenBuffer screen;
    screen.clear({' ', ui::attribute(ui::Blue, ui::LightGrey)});
    const std::uint8_t frame = ui::attribute(ui::Blue, ui::BrightWhite);
    for (int x = 1; x < ui::kScreenWidth - 1; ++x) {
        screen.at(x, 0) = {0xCD, frame};
        screen.at(x, ui::kScreenHeight - 1) = {0xCD, frame};
    }
    for (int y = 1; y < ui::kScreenHeight - 1; ++y) {
        screen.at(0, y) = {0xBA, frame};
        screen.at(ui::kScreenWidth - 1, y) = {0xBA, frame};
    }
    screen.at(0, 0) = {0xC9, frame};
    screen.at(ui::kScreenWidth - 1, 0) = {0xBB, frame};
    screen.at(0, ui::kScreenHeight - 1) = {0xC8, frame};
    screen.at(ui::kScreenWidth - 1, ui::kScreenHeight - 1) = {0xBC, frame};
    write(screen, 3, 0, " Quorvanta terminal demo ", ui::attribute(ui::Red, ui::Yellow));
    write(screen, 2, 2, "\xDA\xC4\xC4\xC2\xC4\xC4\xBF  \xB0\xB1\xB2\xDB  Caf\x82 \x01\x03",
          ui::attribute(ui::Blue, ui::LightCyan));
    for (int colour = 0; colour < 16; ++colour)
        write(screen, 2 + colour * 4, 4,
              std::string(" ").append(std::to_string(colour)).append(" "),
              ui::attribute(colour, colour == ui::Black ? ui::BrightWhite : ui::Black));
    write(screen, 2, 6, "Events (Ctrl+Q ends):", ui::attribute(ui::Blue, ui::Yellow));
    int row = kEchoRow;
    for (const std::string& echo : echoes)
        write(screen, kEchoColumn, row++, echo, ui::attribute(ui::Blue, ui::BrightWhite));
    return screen;
}

// The runs of cells that differ, as the toolkit hands them over.
std::vector<ui::Span> changes(const ui::ScreenBuffer& before, const ui::ScreenBuffer& after) {
    std::vector<ui::Span> spans;
    for (int y = 0; y < ui::kScreenHeight; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < ui::kScreenWidth; ++x) {
            if (!(before.at(x, y) == after.at(x, y))) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0)
            spans.push_back({y, first, last});
    }
    return spans;
}

int run(ui::Backend& backend) {
    std::deque<std::string> echoes;
    ui::ScreenBuffer shown = compose(echoes);
    std::vector<ui::Span> whole; // the first present lists the whole screen
    for (int y = 0; y < ui::kScreenHeight; ++y)
        whole.push_back({y, 0, ui::kScreenWidth - 1});
    backend.present(shown, whole, std::nullopt);
    for (;;) {
        const ui::Event event = backend.waitEvent(std::nullopt);
        if (std::holds_alternative<ui::InputEnded>(event))
            return 0;
        if (const auto* k = std::get_if<ui::KeyEvent>(&event);
            k && k->code == 'Q' && k->shift == ui::shift::Ctrl)
            return 0;
        echoes.push_back(describe(event));
        if (echoes.size() > kEchoRows)
            echoes.pop_front();
        const ui::ScreenBuffer next = compose(echoes);
        // The caret stands after the newest echo, as it would after typed text.
        const ui::Point caret{kEchoColumn + static_cast<int>(echoes.back().size()),
                              kEchoRow + static_cast<int>(echoes.size()) - 1};
        backend.present(next, changes(shown, next), caret);
        shown = next;
    }
}

} // namespace

int main() {
    try {
        auto backend = ui::TerminalBackend::openControllingTerminal(
            ui::TerminalBackend::checkProgramTerminal());
        return run(*backend);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "terminal_demo: %s\n", e.what());
        return 1;
    }
}
