#include "menu_fixture.h"
#include "text/trim.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using menu::testing::entry;
using menu::testing::header;
using menu::testing::MenuScreen;

constexpr int kListTop = 7;   // the list box's top border
constexpr int kListLeft = 24; // its left border
constexpr int kListRows = 10;

// The list's line shown highlighted, trailing spaces removed; "" when none is.
std::string highlightedLine(const MenuScreen& menu) {
    for (int y = kListTop + 1; y <= kListTop + kListRows; ++y)
        if (menu.screen.attributeAt(kListLeft + 1, y) == ui::attribute(ui::Black, ui::LightGrey))
            return std::string(text::trimRight(menu.screen.text(kListLeft + 2, y, 29)));
    return "";
}

// In list order: Archive 0, Calendar 1, Editor 2, Games 3, Notes 4, Text editor 5.
std::string sixEntries() {
    std::string file = header('1', "Tools");
    for (const char* name : {"Text editor", "Games", "Archive", "Notes", "Editor", "Calendar"})
        file += entry(name, '1');
    return file;
}

// One step of a find's script: a key, the answer typed at "Find:" and Enter, or "Not found"
// seen and Enter.
struct Step {
    enum class Kind { Key, Answer, NotFound } kind;
    const char* text = "";
};
Step key(const char* name) {
    return {Step::Kind::Key, name};
}
Step answer(const char* text) {
    return {Step::Kind::Answer, text};
}
Step notFound() {
    return {Step::Kind::NotFound};
}

void queue(MenuScreen& menu, int downs, const std::vector<Step>& steps) {
    for (int i = 0; i < downs; ++i)
        menu.screen.key("Down");
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Kind::Key:
            menu.screen.key(step.text);
            break;
        case Step::Kind::Answer:
            menu.screen.check([&menu] { EXPECT_TRUE(menu.shows("Find:")); });
            menu.screen.type(step.text);
            menu.screen.key("Enter");
            break;
        case Step::Kind::NotFound:
            menu.screen.check([&menu] { EXPECT_TRUE(menu.shows("   Not found   ")); });
            menu.screen.key("Enter");
            break;
        }
    }
}

struct FindCase {
    const char* name;
    int downs; // Down presses before the first find
    std::vector<Step> steps;
    const char* selected; // the line selected and shown highlighted at the end
};

TEST(ListFind, TheSelectionEndsOnTheEntryFoundOrWhereItWas) {
    const FindCase cases[] = {
        {"CtrlF", 0, {key("Ctrl+F"), answer("edit")}, "Editor"},
        {"F7", 0, {key("F7"), answer("EDIT")}, "Editor"},
        {"TheSelectedEntryItself", 2, {key("Ctrl+F"), answer("itor")}, "Editor"},
        {"AfterTheSelection", 3, {key("Ctrl+F"), answer("edit")}, "Text editor"},
        {"WrappingRound", 5, {key("Ctrl+F"), answer("a")}, "Archive"},
        {"CtrlGTheNextOne", 0, {key("Ctrl+F"), answer("edit"), key("Ctrl+G")}, "Text editor"},
        {"ShiftF7WrapsRound",
         0,
         {key("Ctrl+F"), answer("edit"), key("Ctrl+G"), key("Shift+F7")},
         "Editor"},
        {"CtrlGOnTheOnlyOneStays", 0, {key("Ctrl+F"), answer("notes"), key("Ctrl+G")}, "Notes"},
        {"CtrlGAsksWhenNothingWasAsked", 0, {key("Ctrl+G"), answer("games")}, "Games"},
        {"ANewFindsTextIsTheNextOnes",
         0,
         {key("Ctrl+F"), answer("edit"), key("F7"), answer("CAL"), key("Ctrl+G")},
         "Calendar"},
        {"NotFound", 3, {key("Ctrl+F"), answer("pinball"), notFound()}, "Games"},
        {"NextNotFound",
         3,
         {key("Ctrl+F"), answer("pinball"), notFound(), key("Ctrl+G"), notFound()},
         "Games"},
        {"FoundThenNotFound",
         0,
         {key("Ctrl+F"), answer("notes"), key("Ctrl+F"), answer("pinball"), notFound()},
         "Notes"},
        {"Esc", 3, {key("Ctrl+F"), key("e"), key("Esc")}, "Games"},
        {"EmptyAnswer", 3, {key("Ctrl+F"), answer("")}, "Games"},
        {"EmptyAnswerKeepsTheText",
         0,
         {key("Ctrl+F"), answer("edit"), key("Ctrl+F"), answer(""), key("Ctrl+G")},
         "Text editor"},
    };
    for (const FindCase& c : cases) {
        MenuScreen menu;
        menu.writeMenuFile(sixEntries());
        queue(menu, c.downs, c.steps);
        menu.start();
        EXPECT_TRUE(menu.screen.scriptEmpty()) << c.name;
        EXPECT_FALSE(menu.shows("Find:")) << c.name;
        EXPECT_FALSE(menu.shows("Not found")) << c.name;
        EXPECT_EQ(menu.list().item(menu.list().selectedIndex()).substr(1, strlen(c.selected)),
                  c.selected)
            << c.name;
        EXPECT_EQ(highlightedLine(menu), c.selected) << c.name;
    }
}

TEST(ListFind, OtherBoxesStillPutTheSelectionOnTheFirstLine) {
    MenuScreen menu;
    menu.writeMenuFile(sixEntries());
    queue(menu, 0, {key("Ctrl+F"), answer("notes"), key("Alt+7")});
    menu.screen.check([&] { EXPECT_TRUE(menu.shows("   No such Menu   ")); });
    menu.screen.key("Enter");
    menu.start();
    EXPECT_EQ(menu.list().selectedIndex(), 0);
    EXPECT_EQ(highlightedLine(menu), "Archive");
}

TEST(ListFind, FindKeysDoNothingWhileTheHelpPanelShows) {
    MenuScreen menu;
    menu.writeMenuFile(sixEntries());
    menu.screen.key("Alt+H");
    menu.screen.key("Ctrl+F");
    menu.start();
    EXPECT_FALSE(menu.shows("Find:"));
}

TEST(ListFind, InAHundredThousandEntries) {
    constexpr int kEntries = 100'000;
    std::string file = header('1', "Big");
    for (int k = 0; k < kEntries; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "Entry %05d", k);
        file += entry(name, '1');
    }
    MenuScreen menu;
    menu.writeMenuFile(file);
    queue(menu, 0,
          {key("Ctrl+F"), answer("99998"), key("Ctrl+F"), answer("ry 0000"), key("Ctrl+G"),
           key("Ctrl+G")});
    menu.start();
    EXPECT_EQ(menu.list().selectedIndex(), 2);
    EXPECT_EQ(highlightedLine(menu), "Entry 00002");
    menu.screen.key("End");
    menu.screen.key("Ctrl+G");
    menu.run();
    EXPECT_EQ(highlightedLine(menu), "Entry 00000");
}

} // namespace
