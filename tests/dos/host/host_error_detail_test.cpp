// A run-time error of the host layer says what failed, for the report's line below its
// standard ones: the file by its full DOS name and its host path once resolved, and the
// host's own message when the host refused.

#include "dos/host/host_dos.h"
#include "dos/testing/test_dos.h"
#include "support/case_name.h"
#include "support/error_of.h"

#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace dos::host {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

using testing::TestDos;
using text::ErrorCode;
using text::testing::errorOf;

struct DetailCase {
    const char* name;
    std::function<void(Dos&)> action;
    ErrorCode code;
    std::string file; // "@" stands for the host directory of drive C
    std::string systemMessage;
};

class ErrorDetailTest : public ::testing::TestWithParam<DetailCase> {
  protected:
    ErrorDetailTest() {
        dos.setCurrentDirectory("C:\\MENU");
        std::filesystem::create_directory(dos.driveRoot() / "MENU" / "MNUCNF.DAT");
        dos.writeFile("A.DAT", "a");
        dos.writeFile("B.DAT", "b");
        dos.openOutput(1, "OPEN.DAT");
    }

    std::string withRoot(std::string text) const {
        for (auto at = text.find('@'); at != std::string::npos; at = text.find('@'))
            text.replace(at, 1, dos.driveRoot().string());
        return text;
    }

    TestDos dos;
};

TEST_P(ErrorDetailTest, NamesTheFileAndTheHostsMessage) {
    const auto& c = GetParam();
    const auto error = errorOf([&] { c.action(dos); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), c.code);
    EXPECT_EQ(error->file(), withRoot(c.file));
    EXPECT_EQ(error->systemMessage(), c.systemMessage);
}

const DetailCase kCases[] = {
    {"AMenuFileThatIsADirectory", [](Dos& d) { d.openRandom(2, "MNUCNF.DAT", 150); },
     ErrorCode::PathFileAccessError, R"(C:\MENU\MNUCNF.DAT (@/MENU/MNUCNF.DAT))", "Is a directory"},
    {"AMissingFileToRead", [](Dos& d) { d.openInput(2, "none.txt"); }, ErrorCode::FileNotFound,
     R"(C:\MENU\none.txt (@/MENU/none.txt))", "No such file or directory"},
    {"AnOpenFileToDelete", [](Dos& d) { d.kill("..\\MENU\\open.dat"); }, ErrorCode::FileAlreadyOpen,
     R"(C:\MENU\open.dat (@/MENU/OPEN.DAT))", ""},
    {"ARenameOntoAFileThatExists", [](Dos& d) { d.rename("A.DAT", "\\MENU\\B.DAT"); },
     ErrorCode::FileAlreadyExists,
     R"(C:\MENU\A.DAT (@/MENU/A.DAT) to C:\MENU\B.DAT (@/MENU/B.DAT))", "File exists"},
    {"AReplaceOfADirectory", [](Dos& d) { d.replace(1, "MNUCNF.DAT"); },
     ErrorCode::PathFileAccessError, R"(C:\MENU\MNUCNF.DAT (@/MENU/MNUCNF.DAT))", "Is a directory"},
    // No host path where the name does not resolve to one.
    {"AMissingDirectoryOnTheWay", [](Dos& d) { d.openOutput(2, "\\NODIR\\X.TXT"); },
     ErrorCode::PathNotFound, R"(C:\NODIR\X.TXT)", ""},
    {"ADriveThatIsNotMapped", [](Dos& d) { d.openInput(2, "Q:X.TXT"); }, ErrorCode::PathNotFound,
     R"(Q:\X.TXT)", ""},
    {"ANameDosRefusesAsWritten", [](Dos& d) { d.normalFileExists("MNU*.DAT"); },
     ErrorCode::BadFileName, "MNU*.DAT", ""},
    // Nothing is made up for an error of the program's own rules.
    {"AFileNumberWithNoFile", [](Dos& d) { d.printLine(9, "x"); }, ErrorCode::BadFileNameOrNumber,
     "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ErrorDetailTest, ::testing::ValuesIn(kCases),
                         ::testing::PrintToStringParamName());

// A device is never opened as a file: /dev/full would refuse every write.
TEST(ErrorDetailOfADevice, TheRefusalNamesTheFileAndWhatItIs) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    HostConfig config;
    config.drives.map('C', "/"); // the current directory is on a drive
    config.drives.map('D', "/dev");
    HostDos dos(config);
    const auto error = errorOf([&] { dos.openRandom(1, "D:\\FULL", 150); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), ErrorCode::PathFileAccessError);
    EXPECT_EQ(error->file(), "D:\\FULL (/dev/full)");
    EXPECT_EQ(error->systemMessage(), "Is a device, not a file");
}

} // namespace
} // namespace dos::host
