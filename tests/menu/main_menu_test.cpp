#include "menu/list_item.h"
#include "menu_fixture.h"
#include "support/error_of.h"
#include "text/cp850.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/menu_item.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using menu::testing::entry;
using menu::testing::header;
using menu::testing::MenuScreen;
using menu::testing::RecordBytes;
using text::ErrorCode;
using text::testing::errorOf;

constexpr int kTitleRow = 3;
constexpr int kListTop = 7; // the list box's top border
constexpr int kDateRow = 23;

// Nothing but the date, the menu bar and the empty window.
void expectEmptyScreen(MenuScreen& menu) {
    EXPECT_FALSE(menu.list().visible());
    EXPECT_FALSE(menu.form().control<ui::Label>("MenuNum").visible());
    EXPECT_FALSE(menu.form().control<ui::Label>("Label1").visible());
    EXPECT_FALSE(menu.shows("Menu Items"));
    EXPECT_FALSE(menu.shows("┌"));
    EXPECT_EQ(menu.screen.text(68, kDateRow, 10), "12-20-2026");
}

TEST(MainMenuStart, FirstStartCreatesAnEmptyMenuFile) {
    MenuScreen menu;
    menu.start();
    EXPECT_TRUE(menu.dos.fileExists("C:\\MENU\\MNUCNF.DAT"));
    EXPECT_EQ(menu.menuFile(), "");
    expectEmptyScreen(menu);
    EXPECT_FALSE(menu.form().control<ui::Frame>("HelpFrame").visible());
}

TEST(MainMenuStart, FilesWithoutEntriesOfTheCurrentMenuShowTheEmptyScreen) {
    // A header or an entry whose menu number has the value 0 belongs to no menu.
    for (const std::string& file :
         {header('1', "Tools"), header('4', "Four") + entry("Word", '2'),
          header(' ', "None") + entry("Blank", ' ') + entry("Letter", 'x') + entry("Zero", '0')}) {
        MenuScreen menu;
        menu.writeMenuFile(file);
        menu.start();
        expectEmptyScreen(menu);
    }
}

TEST(MainMenuStart, ChangingToAMenuWithEntriesBringsListTitleAndHeadingBack) {
    MenuScreen menu;
    menu.writeMenuFile(header('4', "Four") + entry("Word", '2', "Writing"));
    menu.start();
    menu.mainMenu.selectWindow(2);
    menu.run();
    EXPECT_TRUE(menu.list().visible());
    EXPECT_TRUE(menu.shows("WRITING"));
    EXPECT_TRUE(menu.shows("Menu Items"));
    EXPECT_EQ(menu.list().selectedIndex(), 0);
}

TEST(MainMenuStart, EntriesAreSortedAndCarryTheirOwnRecordNumbers) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "Tools") + entry("Word", '1') + entry("Archive", '1') +
                       entry("Other menu", '2') + entry("Games", '1'));
    menu.start();
    ASSERT_EQ(menu.list().itemCount(), 3);
    const std::pair<std::string, std::int32_t> expected[] = {
        {"Archive", 3}, {"Games", 5}, {"Word", 2}};
    for (int i = 0; i < 3; ++i) {
        const std::string line = menu.list().item(i);
        EXPECT_EQ(line.substr(1, expected[i].first.size()), expected[i].first);
        EXPECT_EQ(menu::recordNumberOf(line), expected[i].second);
        EXPECT_NE(menu.row(kListTop + 1 + i).find(expected[i].first), std::string::npos);
    }
    EXPECT_EQ(menu.list().selectedIndex(), 0);
    EXPECT_EQ(menu.state.currentWindow, 1);
    EXPECT_TRUE(menu.shows("Menu Items"));
}

TEST(MainMenuStart, TheFirstFrameIsTheWholeScreenAndNothingIsDrawnTwiceBeforeAKey) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "Tools") + entry("Word", '1') + entry("Archive", '1'));
    menu.start();
    EXPECT_EQ(menu.screen.presents(), 1);
    EXPECT_TRUE(menu.shows("TOOLS"));
    EXPECT_TRUE(menu.shows("Archive"));
}

TEST(MainMenuStart, AHundredThousandEntriesAreListedInOrder) {
    // Entry k (0 to 99,999) is written at record 2 + (k * 7919 mod 100,000), in letter cases
    // that change from record to record, and every tenth record belongs to menu 2.
    constexpr int kEntries = 100'000;
    std::vector<std::string> records(kEntries);
    for (int k = 0; k < kEntries; ++k) {
        char number[16];
        std::snprintf(number, sizeof number, "%05d", k);
        const int at = static_cast<int>(std::int64_t{k} * 7919 % kEntries);
        records[static_cast<std::size_t>(at)] = entry(
            std::string(at % 2 == 0 ? "Entry " : "ENTRY ") + number, at % 10 == 3 ? '2' : '1');
    }
    std::string file = header('1', "Big");
    for (const std::string& record : records)
        file += record;
    MenuScreen menu;
    menu.writeMenuFile(file);
    menu.start();

    const auto recordOf = [&](int k) {
        return 2 + static_cast<int>(std::int64_t{k} * 7919 % kEntries);
    };
    const ui::ListBox& list = menu.list();
    ASSERT_EQ(list.itemCount(), kEntries - kEntries / 10);
    for (int i = 1; i < list.itemCount(); ++i)
        ASSERT_LT(text::compareIgnoringCase(list.item(i - 1), list.item(i)), 0) << i;
    const std::string first = list.item(0), last = list.item(list.itemCount() - 1);
    EXPECT_EQ(first.substr(0, 13), " Entry 00000 ");
    EXPECT_EQ(menu::recordNumberOf(first), recordOf(0));
    EXPECT_EQ(last.substr(0, 13), " ENTRY 99999 ");
    EXPECT_EQ(menu::recordNumberOf(last), recordOf(99'999));
    EXPECT_NE(menu.row(kListTop + 1).find("Entry 00000"), std::string::npos);
    EXPECT_EQ(list.selectedIndex(), 0);
}

TEST(MainMenuPaint, TitleIsUpperCasedBetweenFourSpacesBrightWhiteOnRed) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "  my tools") + entry("Word", '1'));
    menu.start();
    ui::Label& title = menu.form().control<ui::Label>("MenuNum");
    EXPECT_EQ(title.caption(), "      MY TOOLS    ");
    const std::size_t x = menu.row(kTitleRow).find("MY TOOLS");
    ASSERT_NE(x, std::string::npos);
    const auto column = static_cast<int>(menu.screen.text(0, kTitleRow, 80).substr(0, x).size());
    EXPECT_EQ(menu.screen.attributeAt(column, kTitleRow), ui::attribute(ui::Red, ui::BrightWhite));
}

TEST(MainMenuPaint, AMessageBoxClosingPutsTheSelectionBackOnTheFirstLine) {
    MenuScreen menu;
    std::string file = header('1', "Tools");
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        file += entry(name, '1');
    menu.writeMenuFile(file);
    for (int i = 0; i < 4; ++i)
        menu.screen.key("Down");
    menu.screen.check([&] { EXPECT_EQ(menu.list().selectedIndex(), 4); });
    menu.screen.key("Alt+7");
    menu.screen.check([&] { EXPECT_TRUE(menu.shows("   No such Menu   ")); });
    menu.screen.key("Enter");
    menu.start();
    EXPECT_FALSE(menu.shows("No such Menu"));
    EXPECT_EQ(menu.list().selectedIndex(), 0);
}

// The header and the first entry of menu 3 with every field and the reserved bytes marked,
// so that a rewrite of the header shows exactly which bytes it changed.
struct SelectWindowFile {
    std::string headerBytes =
        RecordBytes{
            "header description", "1", "First menu", "HDRPROG", "A", "\\OLD", "header params",
            "reserved bytes kept"}
            .bytes();
    std::string menu3 =
        RecordBytes{"Pinball", "3", "Games", "PINBALL", "D", "\\GAMES", "-fast", "entry reserved"}
            .bytes();
    std::string all() const {
        return headerBytes + entry("Word", '1') + menu3 + entry("Chess", '3', "Other title");
    }
};

TEST(MainMenuKeys, AltDigitRewritesExactlyTheFourHeaderFieldsAndListsThatMenu) {
    MenuScreen menu;
    SelectWindowFile file;
    menu.writeMenuFile(file.all());
    menu.screen.key("Alt+3");
    menu.start();
    std::string expected = file.headerBytes;
    expected.replace(30, 1, "3");
    expected.replace(31, 25, std::string("Games").append(20, ' '));
    expected.replace(68, 1, "D");
    expected.replace(69, 30, std::string("\\GAMES").append(24, ' '));
    EXPECT_EQ(menu.menuFile().substr(0, 150), expected);
    EXPECT_EQ(menu.menuFile().substr(150), file.all().substr(150));
    ASSERT_EQ(menu.list().itemCount(), 2);
    EXPECT_EQ(menu.list().item(0).substr(1, 5), "Chess");
    EXPECT_EQ(menu.list().selectedIndex(), 0);
    EXPECT_EQ(menu.state.currentWindow, 3);
    EXPECT_EQ(menu.form().control<ui::Label>("MenuNum").caption(), "    GAMES    ");
}

TEST(MainMenuKeys, KeysThatChangeNothing) {
    // Alt+7: no such menu; Alt+0 and Alt+W: no action at all; capital and Ctrl digits too.
    for (const char* key : {"Alt+7", "Alt+0", "Alt+W", "Ctrl+3", "3"}) {
        MenuScreen menu;
        SelectWindowFile file;
        menu.writeMenuFile(file.all());
        menu.screen.key("Down");
        menu.screen.key(key);
        if (std::string_view(key) == "Alt+7") {
            menu.screen.check([&] { EXPECT_TRUE(menu.shows("   No such Menu   ")) << key; });
            menu.screen.key("Enter");
        }
        menu.start();
        EXPECT_EQ(menu.menuFile(), file.all()) << key;
        EXPECT_EQ(menu.list().itemCount(), 1) << key;
        EXPECT_EQ(menu.state.currentWindow, 1) << key;
    }
}

TEST(MainMenuKeys, SelectWindowInAFileWithoutEntries) {
    MenuScreen headerOnly;
    headerOnly.writeMenuFile(header('1', "Tools"));
    headerOnly.start();
    headerOnly.screen.check([&] { EXPECT_TRUE(headerOnly.shows("   No Menu's to change to   ")); });
    headerOnly.screen.key("Enter");
    headerOnly.mainMenu.selectWindow(2);
    EXPECT_EQ(headerOnly.menuFile(), header('1', "Tools"));
}

// The answer typed at the change-menu prompt, and what follows it.
struct ChangeMenuCase {
    const char* answer;
    char menuAfter;  // the header's menu afterwards
    bool outOfRange; // "Enter Menu Number from 1 - 10:" shown
};

TEST(MainMenuCommands, ChangeMenuAnswers) {
    const ChangeMenuCase cases[] = {
        {"5", '5', false},  {"9.5", '1', false},  {"10", '1', false},    {"11", '1', true},
        {"0", '1', false},  {"", '1', false},     {"x", '1', false},     {"2.5", '2', false},
        {"-3", '1', false}, {"40000", '1', true}, {"-40000", '1', true}, {"1e10", '1', true},
    };
    for (const auto& c : cases) {
        MenuScreen menu;
        menu.writeMenuFile(header('1', "One") + entry("A", '1') + entry("B", '2') +
                           entry("E", '5'));
        menu.start();
        menu.screen.check(
            [&] { EXPECT_TRUE(menu.shows("Enter menu number for list:")) << c.answer; });
        menu.screen.type(c.answer);
        menu.screen.key("Enter");
        if (c.outOfRange) {
            menu.screen.check(
                [&] { EXPECT_TRUE(menu.shows("Enter Menu Number from 1 - 10:")) << c.answer; });
            menu.screen.key("Enter");
        }
        menu.form().menuItem("ChgMenu", 1).choose();
        EXPECT_EQ(menu.menuFile()[30], c.menuAfter) << c.answer;
        EXPECT_TRUE(menu.screen.scriptEmpty()) << c.answer;
    }
}

TEST(MainMenuCommands, ChangeMenuCancelledChangesNothing) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "One") + entry("A", '1') + entry("B", '2'));
    menu.start();
    menu.screen.type("2");
    menu.screen.key("Esc");
    menu.form().menuItem("ChgMenu", 1).choose();
    EXPECT_EQ(menu.menuFile()[30], '1');
}

const std::pair<std::string_view, int> kPanelLocked[] = {
    {"AutoexecMnu", 0}, {"ConfigMnu", 0}, {"DosShellMnu", 0}, {"AboutMnu", 1}, {"HelpMainMnu", 0}};
const std::pair<std::string_view, int> kNeverLocked[] = {
    {"AddMenu", 1}, {"ChgMenu", 1}, {"ExitMnu", 1}};

TEST(MainMenuHelpPanel, ShowsItsLinesLocksCommandsAndClosesWithEsc) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "One") + entry("A", '1'));
    menu.screen.key("Alt+H");
    menu.start();
    EXPECT_EQ(menu.dos.beeps(), 1);
    EXPECT_FALSE(menu.list().visible());
    EXPECT_TRUE(menu.shows("Help Keys"));
    // The frame's inside starts at screen column 22, row 3; each line at its own row.
    const std::pair<int, std::string> lines[] = {
        {4, "    A = Add New Menu Item"},        {6, "    E = Edit Current Menu Item"},
        {8, "    D = Delete Current Menu Item"}, {10, "Alt-H = Help on Menu Entry Fields"},
        {12, "  Esc = Escapes back one level"},  {14, " PgDn = Down through Menu Items"},
        {16, " PgUp = Up through Menu Items"},   {18, "Alt-# = (1-9) Select Window"},
    };
    for (const auto& [y, line] : lines)
        EXPECT_EQ(menu.screen.text(24, y, static_cast<int>(line.size())), line) << y;
    EXPECT_EQ(menu.screen.text(22 + 15, 20, 7), "  ESC  ");
    EXPECT_EQ(menu.screen.attributeAt(22 + 18, 20), ui::attribute(ui::Black, ui::BrightWhite));
    for (auto [name, index] : kPanelLocked)
        EXPECT_FALSE(menu.form().menuItem(name, index).enabled()) << name;
    for (auto [name, index] : kNeverLocked)
        EXPECT_TRUE(menu.form().menuItem(name, index).enabled()) << name;

    menu.screen.key("Esc");
    menu.run();
    EXPECT_FALSE(menu.form().control<ui::Frame>("HelpFrame").visible());
    EXPECT_TRUE(menu.list().visible());
    for (auto [name, index] : kPanelLocked)
        EXPECT_TRUE(menu.form().menuItem(name, index).enabled()) << name;
}

TEST(MainMenuHelpPanel, F1OpensItAsAltHDoesButATypedPDoesNot) {
    // F1's key code is that of a typed "p".
    for (const auto& [keys, opens] : {std::pair{"F1", true}, {"Alt+H", true}, {"p", false}}) {
        MenuScreen menu;
        menu.writeMenuFile(header('1', "One") + entry("A", '1'));
        menu.screen.key(keys);
        menu.start();
        EXPECT_EQ(menu.shows("Help Keys"), opens) << keys;
    }
}

TEST(MainMenuOutside, CtrlOShowsTheLastOutputUntilAKeyThatGoesToNobody) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "One") + entry("A", '1'));
    menu.screen.key("Ctrl+O");
    menu.screen.key("Alt+H"); // ends the showing, and opens no help panel
    menu.start();
    EXPECT_EQ(menu.screen.outsideShows(), 1);
    EXPECT_TRUE(menu.list().visible());

    menu.screen.key("Alt+H");
    menu.screen.key("Ctrl+O"); // with the help panel up, where the form takes the keys
    menu.screen.key("Esc");
    menu.run();
    EXPECT_EQ(menu.screen.outsideShows(), 2);
    EXPECT_TRUE(menu.shows("Help Keys"));
}

TEST(MainMenuHelpPanel, HelpCommandBeepsAgainAndAClickOnEscCloses) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "One") + entry("A", '1'));
    menu.start();
    menu.mainMenu.showHelpPanel();
    menu.mainMenu.showHelpPanel();
    EXPECT_EQ(menu.dos.beeps(), 2);
    menu.screen.click(22 + 18, 20);
    menu.run();
    EXPECT_FALSE(menu.form().control<ui::Frame>("HelpFrame").visible());
    EXPECT_TRUE(menu.list().visible());
}

TEST(MainMenuHelpPanel, EscOnTheEmptyScreenShowsTheEmptyListUntilTheNextPaint) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "One"));
    menu.screen.key("Esc");
    menu.start();
    EXPECT_TRUE(menu.list().visible());
}

TEST(MainMenuEnding, ExitLeavesTheBatchFileClosingTheWindowDeletesIt) {
    struct Case {
        bool exitCommand;
        bool batchFileBefore;
        bool batchFileAfter;
    };
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{false, false, false}}) {
        MenuScreen menu;
        menu.writeMenuFile(header('1', "One") + entry("A", '1'));
        if (c.batchFileBefore)
            menu.dos.writeFile("C:\\MENU\\BATCHRUN.BAT", "@Echo Off\r\n");
        menu.start();
        if (c.exitCommand)
            EXPECT_THROW(menu.form().menuItem("ExitMnu", 1).choose(), ui::QuitRequest);
        else
            EXPECT_THROW(menu.form().unload(), ui::QuitRequest);
        EXPECT_EQ(menu.toolkit.exitCode(), 0);
        EXPECT_EQ(menu.dos.fileExists("C:\\MENU\\BATCHRUN.BAT"), c.batchFileAfter);
    }
}

TEST(MainMenuCommands, DosShellHidesTheWindowRunsTheShellAndRepaints) {
    MenuScreen menu;
    menu.writeMenuFile(header('1', "One") + entry("A", '1') + entry("B", '1'));
    menu.screen.key("Down");
    menu.start();
    menu.form().menuItem("DosShellMnu", 0).choose();
    menu.run();
    EXPECT_EQ(menu.dos.interactiveShells(), 1);
    EXPECT_FALSE(menu.screen.suspended());
    EXPECT_TRUE(menu.form().visible());
    EXPECT_TRUE(menu.shows("ONE"));
    EXPECT_EQ(menu.list().selectedIndex(), 0);
}

TEST(MainMenuErrors, AFailingOpenIsARunTimeErrorOfModuleMenuwin) {
    MenuScreen menu;
    menu.dos.failNth(dos::testing::Operation::Open, 1, EACCES);
    const auto error = errorOf([&] { menu.start(); });
    EXPECT_EQ(error, ErrorCode::PermissionDenied);
    EXPECT_EQ(error.value().module(), "MENUWIN");
}

} // namespace
