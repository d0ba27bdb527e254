// The multi-line text box on the longest text it may hold: the time to take one key and draw
// the box again, which is what a key press costs before the screen is diffed.
#include "text/limits.h"
#include "ui/text_area_editor.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using ui::KeyEvent;
using ui::TextAreaEditor;

// A start-up file grown to the string limit: lines of varied length, some with tabs.
std::string longestText() {
    std::string text;
    for (int line = 0; text.size() < text::kMaxStringLength; ++line) {
        text += (line % 5 == 0) ? "\tREM " : "SET PATH=C:\\DOS;C:\\WINDOWS;";
        text += std::string(static_cast<std::size_t>(line % 60), 'x');
        text += "\r\n";
    }
    text.resize(text::kMaxStringLength);
    return text;
}

// Text1 of the editor: 74 x 18 with its border.
struct Box {
    ui::TextAreaClipboard clipboard;
    TextAreaEditor editor{clipboard, 74, 18, true};
    ui::ScreenBuffer screen;

    explicit Box(const std::string& text) {
        editor.setText(text);
        for (int i = 0; i < 300; ++i) // into the middle of the text
            editor.key({ui::key::Down, ui::shift::None, false});
    }
    void draw() {
        ui::Canvas canvas(screen);
        editor.draw(canvas, ui::attribute(ui::Black, ui::LightGreen), true);
        benchmark::DoNotOptimize(screen);
    }
};

void keyAndDraw(benchmark::State& state, const std::string& text, KeyEvent first, KeyEvent second) {
    Box box(text);
    for (auto _ : state) {
        box.editor.key(first);
        box.draw();
        box.editor.key(second);
        box.draw();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void ArrowDownUp(benchmark::State& state) {
    keyAndDraw(state, longestText(), {ui::key::Down, 0, false}, {ui::key::Up, 0, false});
}

void EndHome(benchmark::State& state) {
    keyAndDraw(state, longestText(), {ui::key::End, 0, false}, {ui::key::Home, 0, false});
}

// Typing and Backspace change the text and find its lines again: the costliest keys.
void TypeAndBackspace(benchmark::State& state) {
    std::string text = longestText();
    text.resize(text::kMaxStringLength - 2);
    keyAndDraw(state, text, {'a', 0, true}, {ui::key::Backspace, 0, false});
}

void EnterAndBackspace(benchmark::State& state) {
    std::string text = longestText();
    text.resize(text::kMaxStringLength - 2);
    keyAndDraw(state, text, {ui::key::Enter, 0, false}, {ui::key::Backspace, 0, false});
}

// One line as long as the whole text, scrolled to its far end.
void EndHomeOnOneLongLine(benchmark::State& state) {
    keyAndDraw(state, std::string(text::kMaxStringLength, 'x'), {ui::key::End, 0, false},
               {ui::key::Home, 0, false});
}

BENCHMARK(ArrowDownUp);
BENCHMARK(EndHome);
BENCHMARK(TypeAndBackspace);
BENCHMARK(EnterAndBackspace);
BENCHMARK(EndHomeOnOneLongLine);

} // namespace

BENCHMARK_MAIN();
