// The bytes the terminal back end sends for one arrow key on the main window's full list:
// the toolkit runs on a pseudo terminal, and a reader counts everything that comes out.

#include "menu/menuwin_layout.h"
#include "support/pseudo_terminal.h"
#include "ui/frame.h"
#include "ui/list_box.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/toolkit.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <string>
#include <thread>

namespace {

// Every byte the program sends when it starts, takes `arrowKeys` Down and Up keys in turn,
// and closes its window from the control-box menu (F8, Enter).
double bytesOfARun(int arrowKeys) {
    ui::terminal::PseudoTerminal terminal(80, 25);
    std::atomic<bool> done = false;
    std::atomic<double> bytes = 0;
    std::thread reader([&] {
        while (!done)
            bytes =
                bytes + static_cast<double>(terminal.drain(std::chrono::milliseconds{5}).size());
    });
    {
        ui::TerminalBackend backend({.inputFd = terminal.slave(),
                                     .outputFd = terminal.slave(),
                                     .terminalType = "xterm-256color"});
        ui::Toolkit toolkit(backend);
        toolkit.defineForm(menu::menuwinLayout());
        ui::Form& menuwin = toolkit.form("Menuwin");
        menuwin.control<ui::Frame>("HelpFrame").setVisible(false);
        ui::ListBox& list = menuwin.control<ui::ListBox>("MenuList1");
        list.setVisible(true);
        for (int i = 0; i < 500; ++i)
            list.addItem(" Entry " + std::to_string(1000 + i));
        list.setSelectedIndex(0);
        for (int i = 0; i < arrowKeys; ++i)
            terminal.type(i % 2 == 0 ? "\x1b[B" : "\x1b[A");
        terminal.type("\x1b[19~\r");
        toolkit.run("Menuwin");
    }
    done = true;
    reader.join();
    return bytes + static_cast<double>(terminal.drain().size());
}

void bytesPerArrowKey(benchmark::State& state) {
    constexpr int kKeys = 100;
    double perKey = 0;
    for (auto _ : state)
        perKey = (bytesOfARun(kKeys) - bytesOfARun(0)) / kKeys;
    state.counters["bytes/key"] = perKey;
}
BENCHMARK(bytesPerArrowKey)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
