// The main window's keys from the first frame on, whatever the menu file holds: an empty menu
// hides the list, and the keys must not depend on it.
#include "maint_fixture.h"
#include "ui/frame.h"
#include "ui/menu_bar_palette.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace maint::testing {
namespace {

struct MenuFileCase {
    std::string_view name;
    std::optional<std::string> bytes; // none: no file
};

const MenuFileCase kMenuFiles[] = {
    {"no file", std::nullopt},
    {"empty file", ""},
    {"header only", header('1', "Tools")},
    {"entries", header('1', "Tools") + entry("Word", '1')},
};

bool helpPanelShows(MaintScreen& m) {
    return m.form().control<ui::Frame>("HelpFrame").visible() && m.shows("Help Keys");
}

// The menu bar's first title is highlighted: F10 made the bar active.
bool menuBarActive(MaintScreen& m) {
    return ui::background(m.screen.attributeAt(3, 1)) == ui::background(ui::kMenuPalette.highlight);
}

struct KeyCase {
    std::string_view key;
    bool (*done)(MaintScreen&);
};

const KeyCase kKeys[] = {
    {"F1", helpPanelShows},
    {"Alt+H", helpPanelShows},
    {"a", [](MaintScreen& m) { return m.formOpen() && m.commands() == "A--"; }},
    {"F10", menuBarActive},
    {"Ctrl+F", [](MaintScreen& m) { return m.shows("Find:"); }},
};

TEST(FirstFrameKeys, EachKeyActsOnEveryMenuFile) {
    for (const MenuFileCase& file : kMenuFiles) {
        for (const KeyCase& key : kKeys) {
            MaintScreen m;
            if (file.bytes)
                m.writeMenuFile(*file.bytes);
            m.screen.key(key.key);
            bool done = false;
            m.screen.check([&] { done = key.done(m); });
            m.screen.key("Esc"); // and back, out of a box that waits for an answer
            m.start();
            EXPECT_TRUE(done) << key.key << " on " << file.name;
        }
    }
}

} // namespace
} // namespace maint::testing
