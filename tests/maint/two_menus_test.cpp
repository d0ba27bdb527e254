// Two menus on one directory, each a process of its own on the host layer: while one deletes
// entry after entry (the mark, then the purge that puts a new file in the old one's place),
// the other adds entry after entry. No entry is lost: every one added is in the file once, in
// the order added, and every deleted one is gone.
#include "dos/testing/temporary_directory.h"
#include "maint/entry_fields.h"
#include "menu_process.h"
#include "store/purge.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace maint {
namespace {

using store::Field;
using testing::menuProcess;

constexpr int kKept = 100;
constexpr int kDeleted = 20;
constexpr int kAdded = 200;

std::string record(const std::string& description) {
    store::MenuRecord r;
    r.blank();
    r.set(Field::ItemDescription, description);
    r.set(Field::WindowNumber, "1");
    r.set(Field::ProgramName, "PROG");
    const auto bytes = r.bytes();
    return {bytes.begin(), bytes.end()};
}

// The header, then the kept entries with one to delete after every fifth.
std::string menuFile() {
    std::string file = record("");
    for (int kept = 1, deleted = 1; kept <= kKept; ++kept) {
        file += record("Kept " + std::to_string(kept));
        if (kept % 5 == 0 && deleted <= kDeleted)
            file += record("Delete " + std::to_string(deleted++));
    }
    return file;
}

// The first entry whose description starts so, as the menu reads its file.
std::int32_t entryStarting(store::ProgramState& state, const std::string& start) {
    const std::int32_t count = state.menuFile.count();
    for (std::int32_t r = 2; r <= count; ++r) {
        state.menuFile.read(r);
        if (state.menuRec.get(Field::ItemDescription).starts_with(start))
            return r;
    }
    return 0;
}

TEST(TwoMenus, WhileOneDeletesAndPurgesTheOtherAddsAndNoEntryIsLost) {
    const dos::testing::TemporaryDirectory directory;
    dos::testing::writeHostFile(directory.path() / "MNUCNF.DAT", menuFile());
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // Both at a person's pace, a little faster for the one that adds, so that adds fall
    // before, during and after every purge.
    const pid_t deleter = menuProcess(
        directory.path(), directory.path(), go[0], [](dos::Dos& dos, store::ProgramState& state) {
            for (int n = 1; n <= kDeleted; ++n) {
                const std::int32_t recordNo = entryStarting(state, "Delete ");
                if (recordNo == 0)
                    return 5;
                store::markDeleted(state, recordNo);
                store::PurgeListing none;
                store::purgeDeletedRecords(dos, state, 2, none);
                ::usleep(1000);
            }
            return 0;
        });
    const pid_t adder = menuProcess(
        directory.path(), directory.path(), go[0], [](dos::Dos&, store::ProgramState& state) {
            for (int n = 1; n <= kAdded; ++n) {
                appendEntry(state,
                            {"Added " + std::to_string(n), "1", "Tools", "PROG", "C", "\\", ""});
                ::usleep(100);
            }
            return 0;
        });
    ASSERT_EQ(::write(go[1], "gg", 2), 2); // both start
    int status = 0;
    ::waitpid(deleter, &status, 0);
    EXPECT_EQ(status, 0) << "the deleting menu";
    ::waitpid(adder, &status, 0);
    EXPECT_EQ(status, 0) << "the adding menu";

    // Appended at the end, and the purges keep the order: the kept entries, then every one
    // added, and nothing else.
    const std::string left = dos::testing::readHostFile(directory.path() / "MNUCNF.DAT");
    ASSERT_EQ(left.size() % 150, 0u);
    std::vector<std::string> expected;
    for (int kept = 1; kept <= kKept; ++kept)
        expected.push_back("Kept " + std::to_string(kept));
    for (int n = 1; n <= kAdded; ++n)
        expected.push_back("Added " + std::to_string(n));
    EXPECT_EQ(testing::entryDescriptions(left), expected);
}

} // namespace
} // namespace maint
