#include "dos/testing/test_dos.h"
#include "store/purge.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace store {
namespace {

using dos::testing::TestDos;

// A record's bytes, with the reserved bytes marked so that a copy shows they were kept.
std::string recordBytes(std::string_view description, std::string_view window,
                        std::string_view title, std::string_view program = "PROG") {
    MenuRecord record;
    record.blank();
    record.set(Field::ItemDescription, description);
    record.set(Field::WindowNumber, window);
    record.set(Field::WindowDescription, title);
    record.set(Field::ProgramName, program);
    record.set(Field::Reserved, std::string(description) + " reserved");
    const auto bytes = record.bytes();
    return {bytes.begin(), bytes.end()};
}
std::string header(std::string_view window, std::string_view title) {
    return recordBytes("", window, title, "");
}
std::string marked(std::string_view description, std::string_view window) {
    return recordBytes(description, window, "Tools", kDeletionMarker);
}

class PurgeTest : public ::testing::Test {
  protected:
    PurgeTest() { dos.setCurrentDirectory("C:\\MENU"); }

    void openMenuFile(const std::string& bytes) {
        dos.writeFile("MNUCNF.DAT", bytes);
        state.menuFile.open();
    }
    // The purge, with the entries it hands to the main list: their numbers and descriptions.
    PurgeOutcome purge(int listItemCount = 2) {
        struct Listing final : PurgeListing {
            explicit Listing(PurgeTest& test) : test(test) {}
            void entry(RecordBytes entry, std::int32_t recordNo) override {
                test.listed.emplace_back(recordNo,
                                         fieldOf(entry, Field::ItemDescription).substr(0, 7));
            }
            PurgeTest& test;
        } listing(*this);
        listed.clear();
        return purgeDeletedRecords(dos, state, listItemCount, listing);
    }
    std::string menuFile() { return dos.readFile("C:\\MENU\\MNUCNF.DAT"); }

    TestDos dos;
    ProgramState state{dos};
    std::vector<std::pair<std::int32_t, std::string>> listed;
};

using Listed = std::vector<std::pair<std::int32_t, std::string>>;

TEST_F(PurgeTest, MarkingChangesOnlyTheProgramName) {
    openMenuFile(header("2", "Games") + recordBytes("Chess", "2", "Games", "CHESS"));
    markDeleted(state, 2);
    EXPECT_EQ(menuFile(), header("2", "Games") + recordBytes("Chess", "2", "Games", "DELETEREC"));
}

TEST_F(PurgeTest, MarkedRecordsGoAndTheRestMoveUpInOrder) {
    const std::string kept[] = {header("2", "Games"), recordBytes("Chess", "2", "Games"),
                                recordBytes("Other", "1", "Tools"),
                                recordBytes("Pinball", "2", "Games")};
    // Two marked records, as an interrupted run may leave one behind.
    openMenuFile(kept[0] + kept[1] + marked("Go", "2") + kept[2] + marked("Old", "1") + kept[3]);
    const PurgeOutcome outcome = purge();
    EXPECT_EQ(menuFile(), kept[0] + kept[1] + kept[2] + kept[3]);
    EXPECT_EQ(outcome.removed, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(outcome.listedMenu, 2);
    EXPECT_EQ(state.currentWindow, 2);
    EXPECT_EQ(listed, (Listed{{2, "Chess  "}, {4, "Pinball"}}));
    // Kept records move up past the removed ones; a removed one's place is the next kept one.
    const std::pair<std::int32_t, std::int32_t> numbers[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3},
                                                             {5, 4}, {6, 4}, {7, 5}};
    for (const auto& [before, after] : numbers)
        EXPECT_EQ(outcome.renumbered(before), after) << before;
    EXPECT_TRUE(outcome.wasRemoved(5));
    EXPECT_FALSE(outcome.wasRemoved(4));
}

TEST_F(PurgeTest, ALongFileGoesThroughInBlocksAndLosesOnlyItsPartRecordAtTheEnd) {
    // Records 4096 and 4097 lie on both sides of the first block's end.
    std::string before = header("1", "Tools"), after = before;
    for (int r = 2; r <= 5000; ++r) {
        const std::string entry = recordBytes("E" + std::to_string(r), "1", "Tools");
        before += r == 4096 || r == 4097 ? marked("Gone", "1") : entry;
        if (r != 4096 && r != 4097)
            after += entry;
    }
    openMenuFile(before + std::string(70, 'p'));
    const PurgeOutcome outcome = purge();
    EXPECT_EQ(menuFile(), after);
    EXPECT_EQ(outcome.removed, (std::vector<std::int32_t>{4096, 4097}));
    ASSERT_EQ(listed.size(), 4997u);
    for (std::size_t i = 0; i < listed.size(); ++i)
        ASSERT_EQ(listed[i].first, static_cast<std::int32_t>(i) + 2) << i;
    EXPECT_EQ(listed[4094].second, "E4098  ");
}

TEST_F(PurgeTest, AListOfOneLineMakesMenuOneCurrentAndKeepsTheTitle) {
    openMenuFile(header("3", "Games") + recordBytes("Word", "1", "Tools") + marked("Chess", "3"));
    const PurgeOutcome outcome = purge(1);
    EXPECT_EQ(menuFile(), header("1", "Games") + recordBytes("Word", "1", "Tools"));
    EXPECT_EQ(outcome.listedMenu, 1);
    EXPECT_EQ(state.currentWindow, 1);
    EXPECT_EQ(listed, (Listed{{2, "Word   "}}));
}

TEST_F(PurgeTest, OnlyTheLineCountDecidesTheSwitchToMenuOne) {
    for (const int lines : {0, 2}) {
        openMenuFile(header("3", "Games") + marked("Chess", "3"));
        purge(lines);
        EXPECT_EQ(menuFile(), header("3", "Games")) << lines;
        state.menuFile.close();
    }
}

TEST_F(PurgeTest, WithoutAHeaderOrAMenuTheListStaysEmptyAndTheMenuAsItWas) {
    state.currentWindow = 4;
    openMenuFile("");
    EXPECT_EQ(purge().listedMenu, std::nullopt);
    EXPECT_EQ(menuFile(), "");
    state.menuFile.close();
    openMenuFile(header(" ", "None") + marked("Chess", "3"));
    EXPECT_EQ(purge().listedMenu, std::nullopt);
    EXPECT_EQ(menuFile(), header(" ", "None"));
    EXPECT_EQ(state.currentWindow, 4);
    EXPECT_TRUE(listed.empty());
}

// Whatever stands at the work file's name (left by an interrupted purge, or the user's own) is
// no file of this purge's: it stays as it is, and the purge's own goes beside it.
TEST_F(PurgeTest, AFileAtTheWorkNameIsLeftAsItIsAndNothingIsLeftBeside) {
    dos.writeFile("NEWFILE.DAT", std::string(10 * 150, 'x'));
    openMenuFile(header("1", "Tools") + marked("Chess", "1"));
    purge();
    EXPECT_EQ(menuFile(), header("1", "Tools"));
    EXPECT_EQ(dos.readFile("NEWFILE.DAT"), std::string(10 * 150, 'x'));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dos.driveRoot() / "MENU"),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(PurgeTest, TheMenuFileIsOpenAgainInItsOwnDirectory) {
    openMenuFile(header("1", "Tools") + recordBytes("Word", "1", "Tools"));
    dos.setCurrentDirectory("C:\\ELSE");
    purge();
    EXPECT_FALSE(dos.fileExists("C:\\ELSE\\MNUCNF.DAT"));
    EXPECT_FALSE(dos.fileExists("C:\\ELSE\\NewFile.Dat"));
    EXPECT_EQ(state.menuFile.count(), 2);
    state.menuFile.read(2);
    state.menuFile.write(3);
    EXPECT_EQ(dos.readFile("C:\\MENU\\MNUCNF.DAT").size(), 450u);
}

} // namespace
} // namespace store
