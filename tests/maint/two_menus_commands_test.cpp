// Two menus on one directory, each a process of its own: this one (the headless screen) shows
// "Entry 05" (record 5 of six entries), then the other menu either purges "Entry 03" away,
// which moves "Entry 05" to record 4, or updates "Entry 05" itself. Each command this menu then
// gives acts on the entry it showed, at its new number, or writes nothing and says why; it never
// acts on another entry and never writes a copy.
#include "maint/entry_fields.h"
#include "maint_fixture.h"
#include "menu/list_item.h"
#include "menu/lock_wait_box.h"
#include "menu_process.h"
#include "store/purge.h"
#include "support/case_name.h"
#include "text/trim.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace maint::testing {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

using menu::testing::shownBox;

// What the other menu does; its user may have chosen menu 2 first, which the header then names.
enum class Other { Purges, Updates, ChoosesMenu2AndPurges, ChoosesMenu2AndUpdates };

// Entries "Entry 02" to "Entry 07" of menu 1, each running its own program P02 ... P07.
std::string sixEntries() {
    std::string file = header('1', "Tools");
    for (int r = 2; r <= 7; ++r)
        file += entry("Entry 0" + std::to_string(r), '1', "Tools", "P0" + std::to_string(r));
    return file;
}

// The other menu, in a process of its own on the same directory, to its end.
void otherMenu(MaintScreen& m, Other other) {
    const pid_t pid = menuProcess(
        m.dos.driveRoot(), m.dos.driveRoot() / "MENU", std::nullopt,
        [&](dos::Dos& dos, store::ProgramState& state) {
            if (other == Other::ChoosesMenu2AndPurges || other == Other::ChoosesMenu2AndUpdates) {
                const store::MenuFileLock lock(state.menuFile);
                state.menuFile.read(1);
                state.menuRec.set(store::Field::WindowNumber, "2");
                state.menuFile.write(1);
            }
            if (other == Other::Purges || other == Other::ChoosesMenu2AndPurges) {
                store::markDeleted(state, 3);
                store::PurgeListing none;
                store::purgeDeletedRecords(dos, state, 6, none);
            } else {
                rewriteEntry(state, 5, {"Changed 05", "1", "Tools", "P05", "C", "\\TOOLS", ""});
            }
            return 0;
        });
    int status = 1;
    ::waitpid(pid, &status, 0);
    ASSERT_EQ(status, 0);
}

std::vector<std::string> descriptions(MaintScreen& m) {
    return entryDescriptions(m.menuFile());
}

// The main list's lines as description and record number.
std::vector<std::pair<std::string, std::int32_t>> listed(MaintScreen& m) {
    std::vector<std::pair<std::string, std::int32_t>> lines;
    for (int i = 0; i < m.list().itemCount(); ++i) {
        const std::string line = std::string(m.list().item(i));
        lines.emplace_back(menu::descriptionOf(line), menu::recordNumberOf(line));
    }
    return lines;
}

struct Case {
    const char* name;
    Other other;
    // What this menu does before the other acts, and the command after it.
    std::function<void(MaintScreen&)> before, command;
    // The file's descriptions afterwards; whether the command said the entry was gone.
    std::vector<std::string> file;
    bool gone;
    std::function<void(MaintScreen&)> alsoCheck = [](MaintScreen&) {};
};

const auto openEntry05 = [](MaintScreen& m) { m.onLine("Entry 05", "e"); };
const auto justStart = [](MaintScreen&) {};
const std::vector<std::string> kPurged = {"Entry 02", "Entry 04", "Entry 05", "Entry 06",
                                          "Entry 07"};
const std::vector<std::string> kUpdated = {"Entry 02",   "Entry 03", "Entry 04",
                                           "Changed 05", "Entry 06", "Entry 07"};
const std::vector<std::string> kPurgedAndGone = {"Entry 02", "Entry 04", "Entry 06", "Entry 07"};

const auto update = [](MaintScreen& m) {
    m.screen.type("Mine 05");
    m.choose("UpdMnu");
    m.screen.key("Enter");
};
const auto deleteOnTheForm = [](MaintScreen& m) {
    m.choose("DelUpd");
    m.screen.key("Enter");
};
const auto dInTheList = [](MaintScreen& m) {
    m.onLine("Entry 05", "d");
    m.screen.key("Enter");
};
const auto enter = [](MaintScreen& m) { m.onLine("Entry 05", "Enter"); };
const auto e = [](MaintScreen& m) { m.onLine("Entry 05", "e"); };
const auto pgDn = [](MaintScreen& m) { m.screen.key("PgDn"); };

const auto formShows = [](const std::string& description, std::int32_t recordNo) {
    return [=](MaintScreen& m) {
        ASSERT_TRUE(m.formOpen());
        EXPECT_EQ(text::trimRight(m.field(0)), description);
        EXPECT_EQ(m.state.editRecNo, recordNo);
    };
};
const auto listHas = [](const std::string& description, std::int32_t recordNo) {
    return [=](MaintScreen& m) {
        const auto lines = listed(m);
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::pair{description, recordNo}),
                  lines.end());
    };
};
const auto nothingLaunched = [](MaintScreen& m) {
    EXPECT_FALSE(m.dos.fileExists("C:\\MENU\\BATCHRUN.BAT"));
};

class TwoMenusCommands : public ::testing::TestWithParam<Case> {};

TEST_P(TwoMenusCommands, ActOnTheEntryShownOrWriteNothingAndSaySo) {
    const Case& c = GetParam();
    MaintScreen m;
    m.writeMenuFile(sixEntries());
    c.before(m);
    m.start();
    otherMenu(m, c.other);
    const std::vector<std::string> afterOther = descriptions(m);
    c.command(m);
    std::optional<menu::testing::ShownBox> box;
    if (c.gone) {
        m.screen.check([&] { box = shownBox(m.toolkit); });
        m.screen.key("Enter");
    }
    m.run();
    if (c.gone) {
        ASSERT_TRUE(box.has_value()) << "no message";
        EXPECT_EQ(box->prompt, menu::kEntryChanged);
        EXPECT_EQ(descriptions(m), afterOther) << "written all the same";
    } else {
        EXPECT_FALSE(shownBox(m.toolkit).has_value());
    }
    EXPECT_EQ(descriptions(m), c.file);
    c.alsoCheck(m);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoMenusCommands,
    ::testing::Values(Case{"UpdateAfterThePurge",
                           Other::Purges,
                           openEntry05,
                           update,
                           {"Entry 02", "Entry 04", "Mine 05", "Entry 06", "Entry 07"},
                           false,
                           formShows("Mine 05", 4)},
                      Case{"UpdateAfterTheOthersUpdate", Other::Updates, openEntry05, update,
                           kUpdated, true, formShows("Changed 05", 5)},
                      Case{"DeleteOnTheFormAfterThePurge", Other::Purges, openEntry05,
                           deleteOnTheForm, kPurgedAndGone, false, listHas("Entry 06", 4)},
                      Case{"DeleteOnTheFormAfterTheOthersUpdate", Other::Updates, openEntry05,
                           deleteOnTheForm, kUpdated, true, formShows("Changed 05", 5)},
                      Case{"DAfterThePurge", Other::Purges, justStart, dInTheList, kPurgedAndGone,
                           false, listHas("Entry 06", 4)},
                      Case{"DAfterTheOthersUpdate", Other::Updates, justStart, dInTheList, kUpdated,
                           true, listHas("Changed 05", 5)},
                      Case{"EnterAfterThePurge", Other::Purges, justStart, enter, kPurged, false,
                           [](MaintScreen& m) {
                               EXPECT_NE(m.dos.readFile("C:\\MENU\\BATCHRUN.BAT").find("P05 "),
                                         std::string::npos);
                           }},
                      Case{"EnterAfterTheOthersUpdate", Other::Updates, justStart, enter, kUpdated,
                           true,
                           [](MaintScreen& m) {
                               nothingLaunched(m);
                               listHas("Changed 05", 5)(m);
                           }},
                      Case{"EAfterThePurge", Other::Purges, justStart, e, kPurged, false,
                           [](MaintScreen& m) {
                               formShows("Entry 05", 4)(m);
                               listHas("Entry 05",
                                       4)(m); // the list filled again with the new numbers
                           }},
                      Case{"EAfterTheOthersUpdate", Other::Updates, justStart, e, kUpdated, true,
                           [](MaintScreen& m) {
                               EXPECT_FALSE(m.formOpen());
                               listHas("Changed 05", 5)(m);
                           }},
                      // The list filled again lists the menu it listed, whichever the
                      // header names now.
                      Case{"EAfterTheOthersChoiceAndPurge", Other::ChoosesMenu2AndPurges, justStart,
                           e, kPurged, false,
                           [](MaintScreen& m) {
                               formShows("Entry 05", 4)(m);
                               listHas("Entry 06", 5)(m);
                           }},
                      Case{"EnterAfterTheOthersChoiceAndUpdate", Other::ChoosesMenu2AndUpdates,
                           justStart, enter, kUpdated, true,
                           [](MaintScreen& m) {
                               nothingLaunched(m);
                               listHas("Changed 05", 5)(m);
                           }},
                      Case{"PgDnAfterThePurge", Other::Purges, openEntry05, pgDn, kPurged, false,
                           formShows("Entry 06", 5)},
                      Case{"PgDnAfterTheOthersUpdate", Other::Updates, openEntry05, pgDn, kUpdated,
                           true, formShows("Changed 05", 5)}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace maint::testing
