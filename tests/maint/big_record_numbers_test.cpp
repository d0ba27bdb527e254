// A menu file of a million records, nearly all holes (NUL records, which belong to no menu):
// an entry at record 100,000 and the chosen one at record 1,000,000, whose number begins with
// the other's six digits. Enter, e and d each act on the chosen one.
#include "maint_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace maint {
namespace {

using testing::entry;
using testing::header;
using testing::MaintScreen;

constexpr std::int64_t kRecords = 1'000'000;
constexpr std::int64_t kOther = 100'000;

// The menu file written sparse: the header, the two entries at their places, holes between.
void writeSparseMenu(MaintScreen& m) {
    m.writeMenuFile(header('1', "Tools"));
    std::fstream file(m.dos.driveRoot() / "MENU" / "MNUCNF.DAT",
                      std::ios::in | std::ios::out | std::ios::binary);
    const auto put = [&](std::int64_t recordNo, const std::string& bytes) {
        file.seekp((recordNo - 1) * 150);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    put(kOther, entry("Another", '1', "Tools", "OTHER"));
    put(kRecords, entry("Chosen", '1', "Tools", "CHOSEN"));
    ASSERT_TRUE(file.flush());
}

std::string hostRecord(MaintScreen& m, std::int64_t recordNo) {
    std::ifstream file(m.dos.driveRoot() / "MENU" / "MNUCNF.DAT", std::ios::binary);
    file.seekg((recordNo - 1) * 150);
    std::string bytes(150, '\0');
    file.read(bytes.data(), 150);
    return bytes;
}

// The main list on its second line, the chosen one.
MaintScreen& onChosen(MaintScreen& m) {
    writeSparseMenu(m);
    m.screen.key("Down");
    return m;
}

TEST(BigRecordNumbers, EnterLaunchesTheChosenEntry) {
    MaintScreen m;
    onChosen(m).screen.key("Enter");
    m.start();
    EXPECT_NE(m.dos.readFile("C:\\MENU\\BATCHRUN.BAT").find("CHOSEN "), std::string::npos);
}

TEST(BigRecordNumbers, EOpensTheChosenEntry) {
    MaintScreen m;
    onChosen(m).screen.type("e");
    m.start();
    EXPECT_EQ(m.state.editRecNo, kRecords);
    EXPECT_EQ(m.field(3), "CHOSEN      ");
}

TEST(BigRecordNumbers, DDeletesTheChosenEntryAndKeepsTheOther) {
    MaintScreen m;
    onChosen(m).screen.type("d");
    m.screen.key("Enter");
    m.start();
    EXPECT_EQ(std::filesystem::file_size(m.dos.driveRoot() / "MENU" / "MNUCNF.DAT"),
              (kRecords - 1) * 150);
    EXPECT_EQ(hostRecord(m, kOther).substr(0, 7), "Another");
    ASSERT_EQ(m.list().itemCount(), 1);
    EXPECT_EQ(m.list().item(0).substr(1, 7), "Another");
}

} // namespace
} // namespace maint
