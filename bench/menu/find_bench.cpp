// How long a find in the main list takes over 1,000,000 entries, beside a plain scan of the same
// descriptions that does not fold letter case: what the folding and the list cost. And what a
// user waits for: Ctrl+G from the key to the redrawn screen, through the headless back end.

#include "menu/entry_search.h"
#include "menu/list_find.h"
#include "menu/list_item.h"
#include "menu/menuwin_layout.h"
#include "ui/frame.h"
#include "ui/headless/headless_backend.h"
#include "ui/list_box.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 1'000'000;

// The lines of entries "Office program 000000" ... "Office program 999999", as the menu makes
// them, in the record order of a menu file that was never kept sorted.
std::vector<std::string> entryLines() {
    std::vector<std::string> lines;
    store::MenuRecord record;
    record.blank();
    record.set(store::Field::ProgramName, "PROGRAM");
    record.set(store::Field::DriveLetter, "C");
    record.set(store::Field::PathName, "\\OFFICE");
    for (int k = 0; k < kEntries; ++k) {
        char description[32];
        std::snprintf(description, sizeof description, "Office program %06d", k);
        record.set(store::Field::ItemDescription, description);
        lines.push_back(menu::menuListItem(record, k + 2));
    }
    std::shuffle(lines.begin(), lines.end(), std::mt19937(19));
    return lines;
}

// The main window with its list shown and full of those lines, and the find bound.
struct FullList {
    ui::HeadlessBackend screen;
    ui::Toolkit toolkit{screen};
    menu::ListFind find{toolkit};
    ui::ListBox* list = nullptr;

    FullList() {
        toolkit.defineForm(menu::menuwinLayout());
        find.install();
        ui::Form& menuwin = toolkit.form("Menuwin");
        menuwin.control<ui::Frame>("HelpFrame").setVisible(false);
        list = &menuwin.control<ui::ListBox>("MenuList1");
        list->setVisible(true);
        for (const std::string& line : entryLines())
            list->addItem(line);
        list->setSelectedIndex(0);
        toolkit.run("Menuwin");
        // The list sorted whole, as it is long before a user types a find: the first find
        // timed must not wait for the sort the first frame left aside.
        benchmark::DoNotOptimize(list->item(kEntries - 1));
    }
};

// A text no description holds, so that every line is looked at; it differs from the
// descriptions only at its end.
constexpr std::string_view kNowhere = "program 10000O";

// The whole list looked through, letter case folded.
void findInTheList(benchmark::State& state) {
    FullList main;
    for (auto _ : state)
        benchmark::DoNotOptimize(menu::findEntry(*main.list, kNowhere, 0));
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(findInTheList)->Unit(benchmark::kMillisecond);

// The reference: the same descriptions in a vector, searched as they stand.
void plainScanOfTheDescriptions(benchmark::State& state) {
    const std::vector<std::string> lines = entryLines();
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < kEntries && found < 0; ++i)
            if (menu::descriptionOf(lines[static_cast<std::size_t>(i)]).find(kNowhere) !=
                std::string_view::npos)
                found = i;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(plainScanOfTheDescriptions)->Unit(benchmark::kMillisecond);

// Ctrl+G on a text only the selected entry holds: round the whole list back to it, and the
// screen drawn again.
void findNextKeyToScreen(benchmark::State& state) {
    FullList main;
    main.screen.key("End");
    main.screen.key("Ctrl+F");
    main.screen.type("999999");
    main.screen.key("Enter");
    main.toolkit.runPending();
    for (auto _ : state) {
        main.screen.key("Ctrl+G");
        main.toolkit.runPending();
        benchmark::DoNotOptimize(main.screen.presents());
    }
    if (main.list->selectedIndex() != kEntries - 1)
        state.SkipWithError("the find did not stay on the last entry");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(findNextKeyToScreen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
