#include "dos/testing/test_dos.h"
#include "store/menu_file.h"
#include "store/program_state.h"
#include "support/error_of.h"
#include "text/trim.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace store {
namespace {

using dos::testing::Operation;
using dos::testing::TestDos;
using text::ErrorCode;
using text::testing::errorOf;

class MenuFileTest : public ::testing::Test {
  protected:
    MenuFileTest() { dos.setCurrentDirectory("C:\\MENU"); }

    std::string hostFile() { return dos.readFile("C:\\MENU\\MNUCNF.DAT"); }
    void storeEntry(std::string_view description) {
        state.menuRec.blank();
        state.menuRec.set(Field::ItemDescription, description);
    }

    TestDos dos;
    ProgramState state{dos};
    MenuFile& file = state.menuFile;
};

TEST_F(MenuFileTest, OpenCreatesAnEmptyFileInTheCurrentDirectory) {
    file.open();
    EXPECT_EQ(file.directory(), "C:\\MENU");
    EXPECT_EQ(file.fileNo(), 1);
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(hostFile(), "");
}

TEST_F(MenuFileTest, OpenTakesTheLowestFreeNumber) {
    dos.openOutput(1, "OTHER.TXT");
    file.open();
    EXPECT_EQ(file.fileNo(), 2);
}

TEST_F(MenuFileTest, AtARootTheNameHoldsTwoBackslashes) {
    dos.setCurrentDirectory("C:\\");
    file.open();
    EXPECT_EQ(file.directory(), "C:\\");
    EXPECT_EQ(file.pathOf(kMenuFileName), "C:\\\\MNUCNF.DAT");
    EXPECT_TRUE(dos.fileExists("C:\\MNUCNF.DAT"));
}

TEST_F(MenuFileTest, LaterOpensUseTheFirstDirectory) {
    file.open();
    file.close();
    dos.setCurrentDirectory("C:\\ELSE");
    file.open();
    storeEntry("Word");
    file.write(1);
    file.close();
    EXPECT_EQ(file.directory(), "C:\\MENU");
    EXPECT_EQ(hostFile().substr(0, 4), "Word");
    EXPECT_FALSE(dos.fileExists("C:\\ELSE\\MNUCNF.DAT"));
    EXPECT_EQ(file.pathOf("NewFile.Dat"), "C:\\MENU\\NewFile.Dat");
}

TEST_F(MenuFileTest, RecordsFollowOneAnotherFromRecordOne) {
    file.open();
    storeEntry("first");
    file.write(1);
    storeEntry("second");
    file.write(2);
    EXPECT_EQ(file.count(), 2);
    const auto bytes = hostFile();
    ASSERT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes.substr(0, 5), "first");
    EXPECT_EQ(bytes.substr(150, 6), "second");

    file.read(1);
    EXPECT_EQ(text::trimRight(state.menuRec.get(Field::ItemDescription)), "first");
    file.readNext();
    EXPECT_EQ(text::trimRight(state.menuRec.get(Field::ItemDescription)), "second");
    EXPECT_FALSE(file.endOfFile());
}

TEST_F(MenuFileTest, ReadsPastTheEndFillNulAndSetEndOfFile) {
    dos.writeFile("C:\\MENU\\MNUCNF.DAT", std::string(150, 'h') + std::string(75, 'e'));
    file.open();
    EXPECT_EQ(file.count(), 2);

    file.read(2);
    EXPECT_TRUE(file.endOfFile());
    const auto bytes = state.menuRec.bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 75), std::string(75, 'e'));
    EXPECT_EQ(std::string(bytes.begin() + 75, bytes.end()), std::string(75, '\0'));

    file.read(1);
    EXPECT_FALSE(file.endOfFile()) << "a whole read clears it";
    file.readNext();
    file.readNext();
    EXPECT_TRUE(file.endOfFile());
    EXPECT_EQ(state.menuRec.bytes()[0], 0);
    file.write(3);
    EXPECT_FALSE(file.endOfFile()) << "a write clears it";
}

TEST_F(MenuFileTest, RecordZeroDoesNotExist) {
    file.open();
    EXPECT_EQ(errorOf([&] { file.read(0); }), ErrorCode::BadRecordNumber);
    EXPECT_EQ(errorOf([&] { file.write(0); }), ErrorCode::BadRecordNumber);
}

TEST_F(MenuFileTest, AFailedWriteLeavesTheFileAsItWas) {
    file.open();
    storeEntry("kept");
    file.write(1);
    dos.failNth(Operation::Write, 1, ENOSPC);
    storeEntry("lost");
    EXPECT_EQ(errorOf([&] { file.write(2); }), ErrorCode::DiskFull);
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(hostFile().substr(0, 4), "kept");
}

} // namespace
} // namespace store
