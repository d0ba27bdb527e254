#include "support/case_name.h"
#include "support/error_of.h"
#include "text/cp850.h"
#include "toolkit_fixture.h"
#include "ui/list_box.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ui {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

using testing::listBox;
using testing::window;
using text::ErrorCode;
using text::testing::errorOf;

std::vector<std::string> itemsOf(const ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.itemCount(); ++i)
        items.emplace_back(list.item(i));
    return items;
}

class ListBoxTest : public testing::ToolkitTest {
  protected:
    // A list of 5 visible rows (7 high with its border) at screen column 11, row 11.
    ListBoxTest() {
        toolkit.defineForm(
            window("Lists", {10, 10, 40, 12},
                   {listBox("Sorted", {0, 0, 20, 7}, true), listBox("Plain", {20, 0, 10, 7})}));
    }
    Form& form() { return toolkit.form("Lists"); }
    ListBox& sorted() { return form().control<ListBox>("Sorted"); }
    void fill(int count) {
        for (int i = 0; i < count; ++i)
            sorted().addItem("item " + std::string(1, static_cast<char>('a' + i)));
    }
    // The text of a visible row of the sorted list.
    std::string row(int r) { return screen.text(12, 12 + r, 18); }
};

TEST_F(ListBoxTest, SortedInsertionIgnoresCaseAndGoesBeforeAnEqualItem) {
    for (const char* item : {"Word", "archive", "Games", "ARCHIVE", "games", "apple"})
        sorted().addItem(item);
    EXPECT_EQ(itemsOf(sorted()),
              (std::vector<std::string>{"apple", "ARCHIVE", "archive", "games", "Games", "Word"}));
    // Byte order after upper-casing: a space sorts before letters, a prefix before its
    // longer texts.
    sorted().addItem("Game");
    sorted().addItem(" zz");
    EXPECT_EQ(sorted().item(0), " zz");
    EXPECT_EQ(sorted().item(4), "Game");
}

// The order rule of a sorted list, applied as it is stated: each item, when added, goes
// before the first item not below it, letter case ignored; the selection stays on its item.
struct OneByOne {
    std::vector<std::string> items;
    int selected = -1;

    void add(const std::string& item) {
        const auto at = std::find_if(items.begin(), items.end(), [&](const std::string& e) {
            return text::compareIgnoringCase(item, e) <= 0;
        });
        if (selected >= at - items.begin())
            ++selected;
        items.insert(at, item);
    }
    void remove(int i) {
        items.erase(items.begin() + i);
        selected = selected == i ? -1 : selected - (selected > i ? 1 : 0);
    }
    void clear() {
        items.clear();
        selected = -1;
    }
};

// A script of steps on a sorted list: "+text" adds, "-i" removes item i, "=i" selects item i,
// "!" empties the list, "&" settles it aside, "?" reads the list, which must then match the
// rule item by item and in its selection.
struct AdditionCase {
    const char* name;
    std::vector<std::string> steps;
};

class SortedAdditions : public ListBoxTest, public ::testing::WithParamInterface<AdditionCase> {
  protected:
    // Runs the script on the list and on the rule; the list is read after the last step too.
    void run(const std::vector<std::string>& steps) {
        OneByOne rule;
        for (const std::string& step : steps) {
            const std::string rest = step.substr(1);
            switch (step[0]) {
            case '+':
                sorted().addItem(rest);
                rule.add(rest);
                break;
            case '-':
                sorted().removeItem(std::stoi(rest));
                rule.remove(std::stoi(rest));
                break;
            case '=':
                sorted().setSelectedIndex(std::stoi(rest));
                rule.selected = std::stoi(rest);
                break;
            case '!':
                sorted().clear();
                rule.clear();
                break;
            case '&':
                sorted().settleAside();
                break;
            default:
                expectSame(rule, step);
            }
        }
        expectSame(rule, "the end");
    }

    void expectSame(const OneByOne& rule, const std::string& where) {
        EXPECT_EQ(sorted().itemCount(), static_cast<int>(rule.items.size())) << where;
        EXPECT_EQ(itemsOf(sorted()), rule.items) << where;
        EXPECT_EQ(sorted().selectedIndex(), rule.selected) << where;
    }
};

TEST_P(SortedAdditions, KeepTheOrderOfAddingOneByOne) {
    run(GetParam().steps);
}

// Code page 850, in octal: 202 e-acute and 220 its capital, 201 u-umlaut and 232 its
// capital, 244 n-tilde and 245 its capital; 341 (sharp s) has no capital. Upper-cased, the
// accented letters sort after Z.
INSTANTIATE_TEST_SUITE_P(
    Table, SortedAdditions,
    ::testing::Values(
        AdditionCase{"EqualKeysOneByOne",
                     {"+apple", "?", "+APPLE", "?", "+Apple", "?", "+aPPle", "?", "+b", "+A"}},
        AdditionCase{"EqualKeysInARun", {"+apple", "+APPLE", "+Apple", "+b", "+aPPle", "+A"}},
        AdditionCase{"AccentedLettersInARun",
                     {"+\202t\202", "+\220T\220", "+Ete", "+zz", "+\201ber", "+\232BER", "+Z",
                      "+ma\244ana", "+MA\245ANA", "+stra\341e", "+STRA\341E"}},
        AdditionCase{"AccentedLettersOneByOne",
                     {"+\220T\220", "?", "+\202t\202", "?", "+\202T\202", "?", "+ETE", "?"}},
        AdditionCase{
            "RunsWithRemovalsBetween",
            {"+m", "+B", "+b", "+z", "-1", "+M", "+a", "+B", "-0", "?", "+b", "-3", "+Z", "+z"}},
        AdditionCase{"SelectionFollowsItsItemThroughARun",
                     {"+m", "+x", "=1", "+a", "+X", "+y", "+M", "?", "-0", "+m", "=0", "+m"}},
        AdditionCase{"EmptiedAndFilledAgain",
                     {"+m", "+b", "=1", "?", "!", "?", "+z", "+B", "+b", "!", "+y", "+Y", "?", "=0",
                      "!", "+a"}},
        AdditionCase{
            "SameFirstEightBytes",
            {"+abcdefghX", "+ABCDEFGHx", "+abcdefgh", "+ABCDEFGH ", "+abcdefg", "+ABCDEFGH"}},
        // A NUL byte upper-cases to itself: "a" and "a" followed by NUL differ only by length.
        AdditionCase{"TrailingNulBytes", {"+a", std::string("+A\0", 3), "+a", "+A"}},
        // Whatever comes after a run settled aside waits for it: adding, settling aside
        // again, selecting, removing, emptying.
        AdditionCase{"SettledAside",
                     {"+m", "+B", "+b", "&", "+a", "&", "&", "=1", "+A", "&", "-0", "?", "+c", "&",
                      "!", "+z", "&", "+Z", "&"}}));

// Few distinct keys, each in many letter cases, so that equal keys abound, some after a long
// common start; the characters beside a and z in ASCII among them. Steps chosen by a fixed
// pseudo-random sequence; of `kinds` steps, one (on average) reads, one selects, one removes.
std::vector<std::string> mixedScript(int length, std::uint32_t kinds) {
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    std::vector<std::string> steps;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        const std::uint32_t kind = next(kinds);
        if (kind == 0 && count > 0) {
            steps.push_back("-" + std::to_string(next(static_cast<std::uint32_t>(count))));
            --count;
        } else if (kind == 1) {
            steps.push_back("?");
        } else if (kind == 2 && count > 0) {
            steps.push_back("=" + std::to_string(next(static_cast<std::uint32_t>(count))));
        } else {
            const char* starts[] = {"", "menu item ", "MENU ITEM ", "Menu Item Tw",
                                    "Menu item twenty-"};
            std::string item = starts[next(5)];
            for (std::uint32_t length = 1 + next(12); length > 0; --length)
                item += "aA\202\220 bzZ@[`{"[next(12)];
            steps.push_back("+" + item);
            ++count;
        }
    }
    return steps;
}

TEST_F(SortedAdditions, KeepTheOrderOfAddingOneByOneInALongMixedScript) {
    run(mixedScript(3000, 20));
}

// Runs of hundreds of items, as a menu file fills the main list, emptied between; the first
// settled aside, as a purge refills the list.
TEST_F(SortedAdditions, KeepTheOrderOfAddingOneByOneInLongRuns) {
    std::vector<std::string> steps = mixedScript(2500, 3000);
    steps.push_back("&");
    steps.push_back("?");
    steps.push_back("!");
    const std::vector<std::string> again = mixedScript(2500, 1000);
    steps.insert(steps.end(), again.begin(), again.end());
    run(steps);
}

TEST_F(ListBoxTest, UnsortedListAppendsAndTheSelectionFollowsItsItem) {
    ListBox& plain = form().control<ListBox>("Plain");
    plain.addItem("b");
    plain.addItem("a");
    EXPECT_EQ(itemsOf(plain), (std::vector<std::string>{"b", "a"}));

    sorted().addItem("m");
    sorted().setSelectedIndex(0);
    sorted().addItem("a"); // lands before the selected item
    EXPECT_EQ(sorted().selectedIndex(), 1);
    EXPECT_EQ(sorted().item(sorted().selectedIndex()), "m");
}

TEST_F(ListBoxTest, ItemsOutOfRangeAreEmptyAndBadIndexesRaise) {
    fill(3);
    EXPECT_EQ(sorted().item(3), "");
    EXPECT_EQ(sorted().item(-1), "");
    EXPECT_EQ(sorted().selectedIndex(), -1);
    for (int bad : {3, -1})
        EXPECT_EQ(errorOf([&] { sorted().removeItem(bad); }), ErrorCode::InvalidPropertyArrayIndex)
            << "removing item " << bad;
    EXPECT_EQ(errorOf([&] { sorted().setSelectedIndex(3); }), ErrorCode::InvalidPropertyArrayIndex);
    sorted().setSelectedIndex(-1);
    EXPECT_EQ(sorted().itemCount(), 3);
}

TEST_F(ListBoxTest, RemovingItemsMovesOrClearsTheSelection) {
    fill(4);
    sorted().setSelectedIndex(2);
    sorted().removeItem(0);
    EXPECT_EQ(sorted().selectedIndex(), 1);
    sorted().removeItem(1);
    EXPECT_EQ(sorted().selectedIndex(), -1);
    // Removing the first item until none is left, as the main list is emptied.
    while (sorted().itemCount() > 0)
        sorted().removeItem(0);
    EXPECT_EQ(sorted().itemCount(), 0);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollAtBothEnds) {
    fill(12);
    toolkit.run("Lists");
    sorted().setSelectedIndex(0);
    struct Step {
        const char* key;
        int selected, top;
    };
    const Step steps[] = {
        {"Up", 0, 0}, // already at the top: stays
        {"Down", 1, 0},  {"Down", 2, 0},  {"Down", 3, 0}, {"Down", 4, 0},
        {"Down", 5, 1},                   // past the last row shown: scrolls by one
        {"PgDn", 10, 6}, {"PgDn", 11, 7}, // the page stops at the last item
        {"Down", 11, 7}, {"PgUp", 6, 6},  {"Home", 0, 0}, {"End", 11, 7},
        {"PgUp", 6, 6},  {"PgUp", 1, 1},  {"PgUp", 0, 0},
    };
    for (const Step& step : steps) {
        screen.key(step.key);
        toolkit.runPending();
        EXPECT_EQ(sorted().selectedIndex(), step.selected) << step.key;
        EXPECT_EQ(sorted().topIndex(), step.top) << step.key;
    }
}

TEST_F(ListBoxTest, TypedCharactersWithTheCodesOfMovingKeysDoNotMoveIt) {
    fill(12);
    toolkit.run("Lists");
    sorted().setSelectedIndex(5);
    screen.type("!\"#$&(");
    toolkit.runPending();
    EXPECT_EQ(sorted().selectedIndex(), 5);
}

TEST_F(ListBoxTest, ShowsTheSelectionReversedAndAScrollBarOnlyWhenItemsDoNotFit) {
    fill(5);
    sorted().setSelectedIndex(1);
    toolkit.run("Lists");
    EXPECT_EQ(row(0), "item a            ");
    EXPECT_EQ(screen.attributeAt(12, 13), attribute(Black, LightGrey));
    EXPECT_EQ(screen.attributeAt(12, 12), attribute(LightGrey, Black));
    EXPECT_EQ(screen.text(30, 12, 1), "│");

    sorted().addItem("item f");
    toolkit.runPending();
    EXPECT_EQ(screen.text(30, 12, 1), "▲");
    EXPECT_EQ(screen.text(30, 13, 1), "█");
    EXPECT_EQ(screen.text(30, 14, 1), "░");
    EXPECT_EQ(screen.text(30, 16, 1), "▼");
    screen.key("End");
    toolkit.runPending();
    EXPECT_EQ(row(4), "item f            ");
    EXPECT_EQ(screen.text(30, 15, 1), "█");
}

TEST_F(ListBoxTest, ClickSelectsDoubleClickRaisesItsEventAndTheWheelScrolls) {
    fill(12);
    std::vector<std::string> events;
    form().onClick("Sorted", [&](int) {
        events.push_back("click " + std::string(sorted().item(sorted().selectedIndex())));
    });
    form().onDblClick("Sorted", [&](int) {
        events.push_back("double " + std::string(sorted().item(sorted().selectedIndex())));
    });
    toolkit.run("Lists");
    screen.click(15, 13);
    screen.wait(Millis{1000});
    screen.doubleClick(15, 14);
    screen.wait(Millis{1000});
    screen.click(15, 13);
    screen.click(16, 14); // quick, but on the next line: a click on that item
    screen.wheel(15, 14, 2);
    toolkit.runPending();
    EXPECT_EQ(events, (std::vector<std::string>{"click item b", "click item c", "double item c",
                                                "click item b", "click item c"}));
    EXPECT_EQ(sorted().topIndex(), 6);
    EXPECT_EQ(sorted().selectedIndex(), 2);
    screen.wheel(15, 14, -1);
    screen.click(30, 16); // the down arrow of the scroll bar
    toolkit.runPending();
    EXPECT_EQ(sorted().topIndex(), 4);
    // The arrow, then quickly the line beside it: a click on that line's item, not a double.
    events.clear();
    screen.wait(Millis{1000});
    screen.click(30, 16);
    screen.click(15, 16);
    toolkit.runPending();
    EXPECT_EQ(events, std::vector<std::string>{"click item j"});
}

} // namespace
} // namespace ui
