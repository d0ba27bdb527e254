// How long the toolkit takes from a key to an updated screen, and how much of the screen it
// hands the back end for it, on the main window's list through the headless back end.

#include "menu/menuwin_layout.h"
#include "ui/frame.h"
#include "ui/headless/headless_backend.h"
#include "ui/list_box.h"
#include "ui/toolkit.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The main window with its list shown and full: far more entries than its rows.
struct FullList {
    ui::HeadlessBackend screen;
    ui::Toolkit toolkit{screen};
    ui::ListBox* list = nullptr;

    explicit FullList(int entries) {
        toolkit.defineForm(menu::menuwinLayout());
        ui::Form& menuwin = toolkit.form("Menuwin");
        menuwin.control<ui::Frame>("HelpFrame").setVisible(false);
        list = &menuwin.control<ui::ListBox>("MenuList1");
        list->setVisible(true);
        for (int i = 0; i < entries; ++i)
            list->addItem(" Entry " + std::to_string(1000 + i));
        list->setSelectedIndex(0);
        toolkit.run("Menuwin");
    }
};

// Processing per key: dispatch, the list's move, the redraw of the whole screen and its diff.
void keyToScreen(benchmark::State& state) {
    FullList main(static_cast<int>(state.range(0)));
    bool down = true;
    for (auto _ : state) {
        // Down and Up in turn keep the selection within the rows shown.
        main.screen.key(down ? "Down" : "Up");
        down = !down;
        main.toolkit.runPending();
        benchmark::DoNotOptimize(main.screen.presents());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(keyToScreen)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What one arrow key sends: the cells and spans of the present it causes, within the rows
// shown (the old and the new selected row) and when the list scrolls.
void changesPerArrowKey(benchmark::State& state) {
    FullList main(500);
    const bool scrolling = state.range(0) != 0;
    if (scrolling) {
        main.screen.key("End");
        main.toolkit.runPending();
    }
    double cells = 0, spans = 0, rows = 0, keys = 0;
    bool up = false; // the selection starts on the first line: Down first
    for (auto _ : state) {
        // Scrolling: Up from the top row shown moves the whole view; otherwise Down and Up.
        if (scrolling) {
            main.list->setSelectedIndex(main.list->topIndex());
            main.toolkit.runPending();
        }
        main.screen.key(scrolling || up ? "Up" : "Down");
        up = !up;
        main.toolkit.runPending();
        const auto& changed = main.screen.lastChanges();
        int lastRow = -1;
        for (const ui::Span& span : changed) {
            cells += span.last - span.first + 1;
            rows += span.row != lastRow ? 1 : 0;
            lastRow = span.row;
        }
        spans += static_cast<double>(changed.size());
        ++keys;
    }
    state.counters["cells/key"] = cells / keys;
    state.counters["spans/key"] = spans / keys;
    state.counters["rows/key"] = rows / keys;
}
BENCHMARK(changesPerArrowKey)->ArgName("scrolling")->Arg(0)->Arg(1)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
