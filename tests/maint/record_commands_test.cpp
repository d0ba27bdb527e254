// Add, Update and Delete on the maintenance window, and d in the main list.
#include "maint_fixture.h"
#include "menu/list_item.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace maint::testing {
namespace {

TEST(MaintenanceAdd, TheFirstAddIntoAMissingFileWritesTheHeaderAndTheEntry) {
    MaintScreen m;
    add(m, kHammer);
    m.run();
    const std::string header = RecordBytes{"", "2", "Tools", "", "", "", "", ""}.bytes();
    EXPECT_EQ(m.menuFile(), header + hammerEntry());
    EXPECT_EQ(m.state.editRecNo, 2);
    EXPECT_TRUE(m.state.menuChanged);
    EXPECT_EQ(m.fields(), "");
    EXPECT_TRUE(m.confOpt().control<ui::TextBox>("OptText", 0).hasFocus());
    EXPECT_EQ(m.commands(), "A--");
    m.screen.key("Esc");
    m.run();
    ASSERT_EQ(m.list().itemCount(), 1);
    EXPECT_EQ(m.list().item(0).substr(1, 6), "Hammer");
    EXPECT_TRUE(m.shows("TOOLS"));
}

TEST(MaintenanceAdd, AddingToAFileOfFiveRecordsWritesRecordSix) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(4));
    add(m, kHammer);
    m.run();
    EXPECT_EQ(m.menuFile(), numberedEntries(4) + hammerEntry());
    EXPECT_EQ(m.state.editRecNo, 6);
    EXPECT_EQ(m.fields(), "");
    EXPECT_TRUE(m.confOpt().control<ui::TextBox>("OptText", 0).hasFocus());
    // The entry of menu 2 joins no list of menu 1.
    m.screen.key("Esc");
    m.run();
    EXPECT_EQ(m.list().itemCount(), 4);
}

TEST(MaintenanceAdd, EveryFieldButTheParametersIsRequired) {
    for (int blank = 0; blank <= 6; ++blank) {
        MaintScreen m;
        m.writeMenuFile(numberedEntries(1));
        FieldTexts texts = kHammer;
        texts[static_cast<std::size_t>(blank)] = "   ";
        add(m, texts);
        const bool refused = blank < 6;
        if (refused) {
            m.screen.check([&] { EXPECT_TRUE(m.shows("  All Fields must be filled  ")) << blank; });
            m.screen.key("Enter");
        }
        m.run();
        EXPECT_EQ(m.menuFile().size(), refused ? 300u : 450u) << blank;
        if (refused) {
            EXPECT_EQ(m.field(blank), "   ") << "the fields keep what was typed";
        }
    }
}

TEST(MaintenanceAdd, TheMenuNumbersValueIsCheckedAndItsFirstCharacterStored) {
    const struct {
        std::string typed;
        char stored; // 0: refused
    } cases[] = {{"0", 0},     {"x", 0},     {"12", 0},  {"9", '9'},
                 {"9.5", '9'}, {"0.5", '0'}, {" 5", ' '}};
    for (const auto& c : cases) {
        MaintScreen m;
        m.writeMenuFile(numberedEntries(1));
        FieldTexts texts = kHammer;
        texts[1] = c.typed;
        add(m, texts);
        if (c.stored == 0) {
            m.screen.check([&] {
                EXPECT_TRUE(m.shows("  Menu must be less than 10 and greater than 0 ")) << c.typed;
            });
            m.screen.key("Enter");
        }
        m.run();
        if (c.stored == 0)
            EXPECT_EQ(m.menuFile(), numberedEntries(1)) << c.typed;
        else
            EXPECT_EQ(m.record(3), hammerEntry(std::string(1, c.stored))) << c.typed;
    }
}

// Chooses a command that asks first, and answers: "Enter" is OK, "Esc" and "Tab" then
// "Enter" are Cancel.
void chooseAndAnswer(MaintScreen& m, std::string_view command,
                     std::initializer_list<const char*> answer) {
    m.choose(command);
    for (const char* key : answer)
        m.screen.key(key);
    m.run();
}

TEST(MaintenanceUpdate, StoresTheFieldsTrimmedAndCutsProgramAndPathAtANul) {
    MaintScreen m;
    using namespace std::string_literals;
    m.writeMenuFile(header('1', "Tools") + RecordBytes{"Saw", "1", "Tools", "SAW\0OLD"s, "C",
                                                       "\\SAW\0X"s, "-q", "reserved bytes"}
                                               .bytes());
    m.screen.key("e");
    m.screen.type("  Big saw");
    m.start();
    chooseAndAnswer(m, "UpdMnu", {"Enter"});
    EXPECT_EQ(m.record(2),
              (RecordBytes{"  Big saw", "1", "Tools", "SAW", "C", "\\SAW", "-q", ""}.bytes()));
    EXPECT_TRUE(m.state.menuChanged);
    EXPECT_EQ(m.commands(), "-UD");
    EXPECT_EQ(m.state.editRecNo, 2);
}

TEST(MaintenanceUpdate, AnEmptiedMenuNumberIsStoredUncheckedAndTheEntryLeavesTheList) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(2));
    m.onLine("Entry 03", "e");
    m.screen.key("Tab");
    m.screen.key("Del");
    m.start();
    chooseAndAnswer(m, "UpdMnu", {"Enter"});
    EXPECT_EQ(m.record(3)[30], ' ');
    m.screen.key("Esc");
    m.run();
    ASSERT_EQ(m.list().itemCount(), 1);
    EXPECT_EQ(m.list().item(0).substr(1, 8), "Entry 02");
}

TEST(MaintenanceConfirmations, CancelOrEscChangesNothing) {
    for (const char* command : {"UpdMnu", "DelUpd"}) {
        for (const auto& answer : {std::initializer_list<const char*>{"Esc"}, {"Tab", "Enter"}}) {
            MaintScreen m;
            m.writeMenuFile(numberedEntries(3));
            m.onLine("Entry 03", "e");
            m.screen.type("Changed");
            m.start();
            const std::string fields = m.fields();
            m.choose(command);
            m.screen.check([&] {
                EXPECT_TRUE(m.shows(command == std::string_view("UpdMnu")
                                        ? "  Update Current Record? "
                                        : "  Delete Current Record? "));
                EXPECT_TRUE(m.shows(command == std::string_view("UpdMnu")
                                        ? "     Update Window     "
                                        : "     Delete Window     "));
            });
            for (const char* key : answer)
                m.screen.key(key);
            m.run();
            EXPECT_EQ(m.menuFile(), numberedEntries(3)) << command;
            EXPECT_EQ(m.fields(), fields) << command;
            EXPECT_FALSE(m.state.menuChanged);
            EXPECT_EQ(m.list().itemCount(), 3);
        }
    }
}

TEST(MaintenanceConfirmations, DInTheListCancelledChangesNothing) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(3));
    m.onLine("Entry 03", "d");
    m.screen.check([&] { EXPECT_TRUE(m.shows("  Delete Current Record? ")); });
    m.screen.key("Esc");
    m.start();
    EXPECT_EQ(m.menuFile(), numberedEntries(3));
    EXPECT_EQ(m.list().itemCount(), 3);
    EXPECT_FALSE(m.dos.fileExists("C:\\MENU\\NewFile.Dat"));
}

// The main list's lines: description and record number.
std::vector<std::pair<std::string, int>> lines(MaintScreen& m) {
    std::vector<std::pair<std::string, int>> found;
    for (int i = 0; i < m.list().itemCount(); ++i) {
        const std::string line = m.list().item(i);
        found.emplace_back(line.substr(1, line.find("  ") - 1), menu::recordNumberOf(line));
    }
    return found;
}

using Lines = std::vector<std::pair<std::string, int>>;

// Records 2 to 6: "Entry 02" to "Entry 06"; after deleting "Entry 04", the rest move up.
std::string withoutEntry04() {
    std::string file = numberedEntries(5);
    return file.erase(3 * 150, 150);
}

TEST(MaintenanceDelete, DeletingRecordFourOfSixRewritesTheFileAndTheListAtOnce) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(5));
    m.onLine("Entry 04", "e");
    m.start();
    chooseAndAnswer(m, "DelUpd", {"Enter"});
    EXPECT_EQ(m.menuFile(), withoutEntry04());
    EXPECT_EQ(lines(m),
              (Lines{{"Entry 02", 2}, {"Entry 03", 3}, {"Entry 05", 4}, {"Entry 06", 5}}));
    EXPECT_TRUE(m.formOpen());
    EXPECT_EQ(m.fields(), "");
    EXPECT_FALSE(m.state.menuChanged);
    EXPECT_FALSE(m.dos.fileExists("C:\\MENU\\NewFile.Dat"));
    // The window stands on no record now: nothing for Update or Delete to act on.
    EXPECT_EQ(m.commands(), "A--");
    EXPECT_EQ(m.state.editRecNo, 0);
}

// Paging after a Delete goes on from where the deleted entry stood, skipping none.
TEST(MaintenanceDelete, PagingGoesOnFromWhereTheDeletedEntryStood) {
    const struct {
        const char* deleted;
        const char* key;
        const char* message; // "" for none
        int shows;           // 0: none
    } cases[] = {
        {"Entry 04", "PgDn", "", 4},                      // Entry 05, which followed
        {"Entry 04", "PgUp", "", 3},                      // Entry 03, which came before
        {"Entry 02", "PgUp", "  Beginning of File  ", 2}, // Entry 03, never the header
        {"Entry 06", "PgDn", "  End Of File  ", 0},       // nothing after the last
        {"Entry 06", "PgUp", "", 5},                      // Entry 05
    };
    for (const auto& c : cases) {
        MaintScreen m;
        m.writeMenuFile(numberedEntries(5));
        m.onLine(c.deleted, "e");
        m.start();
        chooseAndAnswer(m, "DelUpd", {"Enter"});
        m.screen.key(c.key);
        if (*c.message) {
            m.screen.check([&] { EXPECT_TRUE(m.shows(c.message)) << c.deleted << c.key; });
            m.screen.key("Enter");
        }
        m.run();
        const std::string context = std::string(c.deleted) + " then " + c.key;
        EXPECT_EQ(m.state.editRecNo, c.shows) << context;
        if (c.shows != 0) {
            EXPECT_EQ(m.fields(), m.record(c.shows).substr(0, 119)) << context;
            EXPECT_EQ(m.commands(), "-UD") << context;
        } else {
            EXPECT_EQ(m.fields(), "") << context;
            EXPECT_EQ(m.commands(), "A--") << context;
        }
    }
}

TEST(MaintenanceDelete, DOnTheOnlyEntryOfMenuThreeMakesMenuOneCurrent) {
    MaintScreen m;
    const std::string word = entry("Word", '1', "Tools"), archive = entry("Archive", '1', "Tools");
    m.writeMenuFile(header('3', "Games") + word + entry("Chess", '3', "Games") + archive);
    m.onLine("Chess", "d");
    m.screen.key("Enter");
    m.start();
    EXPECT_EQ(m.menuFile(), header('1', "Games") + word + archive);
    EXPECT_EQ(m.state.currentWindow, 1);
    EXPECT_EQ(lines(m), (Lines{{"Archive", 3}, {"Word", 2}}));
    EXPECT_EQ(m.list().selectedIndex(), 0) << "the paint after the box selects the first line";
    EXPECT_TRUE(m.shows("GAMES")) << "the title is the header's, still";
}

// Each purge rebuilds a list of many blocks on the same few threads, into the storage the list
// before it gave up: every line of the file after three, in order, with its new number.
TEST(MaintenanceDelete, EachOfSeveralPurgesRebuildsALongListWhole) {
    constexpr int kEntries = 40'000;
    MaintScreen m;
    m.writeMenuFile(numberedEntries(kEntries));
    for (int purge = 0; purge < 3; ++purge) {
        m.screen.type("d"); // on the first line, which the paint after the box selects
        m.screen.key("Enter");
    }
    m.start();
    const std::string file = m.menuFile();
    Lines expected;
    for (std::size_t r = 2; r * 150 <= file.size(); ++r) {
        const std::string description = file.substr((r - 1) * 150, 30);
        expected.emplace_back(description.substr(0, description.find(' ', 6)), static_cast<int>(r));
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kEntries - 3));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines(m), expected);
}

TEST(MaintenanceDelete, OnePurgeRemovesEveryMarkedRecordAndLeavesAnOldWorkFileAlone) {
    MaintScreen m;
    const std::string marked =
        RecordBytes{"Left over", "1", "Tools", "DELETEREC", "C", "\\", "", ""}.bytes();
    m.writeMenuFile(numberedEntries(2) + marked + entry("Last", '1'));
    // A longer work file from an interrupted run: none of it may come into the new file.
    m.dos.writeFile("C:\\MENU\\NEWFILE.DAT", std::string(20 * 150, 'x'));
    m.onLine("Entry 02", "d");
    m.screen.key("Enter");
    m.start();
    EXPECT_EQ(m.menuFile(), header('1', "Tools") + entry("Entry 03", '1') + entry("Last", '1'));
    EXPECT_EQ(lines(m), (Lines{{"Entry 03", 2}, {"Last", 3}}));
    EXPECT_EQ(m.dos.readFile("C:\\MENU\\NewFile.Dat"), std::string(20 * 150, 'x'));
}

// A d in the main list while the window is open renumbers the records under it.
TEST(MaintenanceDelete, TheWindowFollowsItsEntryThroughAPurgeFromTheList) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(5));
    m.onLine("Entry 05", "e");
    m.screen.key("Shift+Tab"); // field 6
    m.screen.type("-new");
    m.screen.click(2, 20); // the main window comes forward
    m.onLine("Entry 03", "d");
    m.screen.key("Enter");
    m.screen.key("a"); // and the maintenance window again
    m.start();
    EXPECT_EQ(m.state.editRecNo, 4);
    EXPECT_EQ(m.commands(), "AUD");
    chooseAndAnswer(m, "UpdMnu", {"Enter"});
    const std::string entry05 =
        RecordBytes{"Entry 05", "1", "Tools", "PROG", "C", "\\TOOLS", "-new", ""}.bytes();
    EXPECT_EQ(m.menuFile(), header('1', "Tools") + entry("Entry 02", '1') + entry("Entry 04", '1') +
                                entry05 + entry("Entry 06", '1'));
}

TEST(MaintenanceDelete, AWindowWhoseEntryADInTheListDeletedStandsOnNone) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(5));
    m.onLine("Entry 04", "e");
    m.screen.click(2, 20);
    m.onLine("Entry 04", "d");
    m.screen.key("Enter");
    m.screen.key("a");
    m.start();
    EXPECT_EQ(m.menuFile(), withoutEntry04());
    EXPECT_EQ(m.commands(), "A--");
    EXPECT_EQ(m.state.editRecNo, 0);
    EXPECT_EQ(m.field(0).substr(0, 8), "Entry 04") << "the texts stay, to be added again";
    m.screen.key("PgDn");
    m.run();
    EXPECT_EQ(m.state.editRecNo, 4);
    EXPECT_EQ(m.field(0).substr(0, 8), "Entry 05");
}

} // namespace
} // namespace maint::testing
