// Every write of Add, Update, the deletion mark and the purge made to fail in turn through
// the DOS layer's injected failures: each operation of each kind, the first, the second, ...
// until the command gets through, with a full disk, a refused write and an I/O error. Each
// failure must end the program with the run-time error, and leave a menu file that the next
// run reads as either the old records or the new ones.
#include "dos/host/host_error.h"
#include "maint_fixture.h"
#include "menu/main_menu.h"
#include "menu/menuwin_layout.h"
#include "ui/list_box.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

namespace maint::testing {
namespace {

using dos::testing::Operation;

struct SweptCommand {
    std::string name;
    std::string module; // whose handler runs it
    std::string before; // the menu file
    std::function<void(MaintScreen&)> prepare;
    std::function<void(MaintScreen&)> command;
    // The menu files a failure may leave: the old one, what a finished command writes, and
    // any state between that holds all the old entries, none half written.
    std::vector<std::string> outcomes;
};

// numberedEntries(3) with one field of record 3 (at `offset`, `width` wide) holding `text`.
std::string withRecord3Field(std::size_t offset, std::size_t width, std::string text) {
    text.resize(width, ' ');
    return numberedEntries(3).replace(2 * 150 + offset, width, text);
}
std::string renamed3() {
    return withRecord3Field(0, 30, "Renamed");
}
std::string marked3() {
    return withRecord3Field(56, 12, "DELETEREC");
}
std::string purged3() {
    return numberedEntries(3).erase(2 * 150, 150);
}
const std::string kFirstHeader = header('2', "Tools");

std::vector<SweptCommand> sweptCommands() {
    const auto editEntry03 = [](MaintScreen& m) {
        m.onLine("Entry 03", "e");
        m.start();
    };
    const auto deleteOnForm = [](MaintScreen& m) {
        m.choose("DelUpd");
        m.screen.key("Enter");
    };
    const std::vector<std::string> deleted = {numberedEntries(3), marked3(), purged3()};
    return {
        {"Add",
         "OPTIONS",
         numberedEntries(3),
         [](MaintScreen& m) {
             m.maintenanceCommand();
             typeFields(m, kHammer);
             m.start();
         },
         [](MaintScreen& m) { m.choose("AddMnu"); },
         {numberedEntries(3), numberedEntries(3) + hammerEntry()}},
        // The header comes first: a failure at the entry leaves a file without entries.
        {"FirstAdd",
         "OPTIONS",
         "",
         [](MaintScreen& m) {
             m.maintenanceCommand();
             typeFields(m, kHammer);
             m.start();
         },
         [](MaintScreen& m) { m.choose("AddMnu"); },
         {"", kFirstHeader, kFirstHeader + hammerEntry()}},
        {"Update",
         "OPTIONS",
         numberedEntries(3),
         [](MaintScreen& m) {
             m.onLine("Entry 03", "e");
             m.screen.type("Renamed");
             m.start();
         },
         [](MaintScreen& m) {
             m.choose("UpdMnu");
             m.screen.key("Enter");
         },
         {numberedEntries(3), renamed3()}},
        {"DeleteOnTheForm", "OPTIONS", numberedEntries(3), editEntry03, deleteOnForm, deleted},
        {"DInTheList", "MENUWIN", numberedEntries(3), [](MaintScreen& m) { m.start(); },
         [](MaintScreen& m) {
             m.onLine("Entry 03", "d");
             m.screen.key("Enter");
         },
         deleted},
    };
}

// The entries of menu 1 in a menu file.
int entriesOfMenuOne(const std::string& file) {
    int entries = 0;
    for (std::size_t at = 150; at + 150 <= file.size(); at += 150)
        entries += file[at + 30] == '1';
    return entries;
}

// The menu as the next run starts it on the same drive: the lines it lists.
int linesAfterRestart(dos::testing::TestDos& dos) {
    dos.closeAll(); // as the ended process did
    ui::HeadlessBackend screen;
    ui::Toolkit toolkit(screen);
    store::ProgramState state(dos);
    toolkit.defineForm(menu::menuwinLayout());
    menu::MainMenu mainMenu(toolkit, dos, state);
    mainMenu.install();
    toolkit.run("Menuwin");
    return toolkit.form("Menuwin").control<ui::ListBox>("MenuList1").itemCount();
}

class FaultSweep : public ::testing::TestWithParam<SweptCommand> {};

TEST_P(FaultSweep, EachFailureEndsTheProgramAndLeavesTheOldRecordsOrTheNew) {
    const SweptCommand& swept = GetParam();
    const Operation operations[] = {Operation::Open,   Operation::Read, Operation::Write,
                                    Operation::Close,  Operation::Kill, Operation::Rename,
                                    Operation::Replace};
    const int errors[] = {ENOSPC, EACCES, EIO};
    int cases = 0;
    for (const Operation operation : operations) {
        for (const int error : errors) {
            for (int n = 1;; ++n) {
                const std::string context =
                    swept.name + ", operation " + std::to_string(static_cast<int>(operation)) +
                    " number " + std::to_string(n) + ", errno " + std::to_string(error);
                MaintScreen m;
                if (!swept.before.empty())
                    m.writeMenuFile(swept.before);
                // A work file left by an interrupted purge, which the purge must remove.
                m.dos.writeFile("C:\\MENU\\NEWFILE.DAT", std::string(4 * 150, 'x'));
                swept.prepare(m);
                m.dos.failNth(operation, n, error);
                swept.command(m);
                const auto failure = [&]() -> std::optional<text::RunTimeError> {
                    try {
                        m.run();
                    } catch (const text::RunTimeError& e) {
                        return e;
                    }
                    return std::nullopt;
                }();
                ++cases;
                if (!failure) {
                    ASSERT_EQ(m.dos.pendingFailures(), 1) << context << ": a failure was lost";
                    EXPECT_EQ(m.menuFile(), swept.outcomes.back()) << context;
                    break;
                }
                EXPECT_EQ(failure->code(), dos::host::errorCodeFor(error)) << context;
                EXPECT_EQ(failure->module(), swept.module) << context;
                const std::string left = m.menuFile();
                const auto outcome = std::find(swept.outcomes.begin(), swept.outcomes.end(), left);
                ASSERT_NE(outcome, swept.outcomes.end()) << context << ": " << left.size();
                EXPECT_EQ(linesAfterRestart(m.dos), entriesOfMenuOne(*outcome)) << context;
            }
        }
    }
    std::cout << "fault sweep of " << swept.name << ": " << cases << " cases\n";
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultSweep, ::testing::ValuesIn(sweptCommands()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace maint::testing
