// A save onto a read-only start-up file or over a read-only backup. (Every failure of the
// save's operations is swept with the program's other writers, in tests/app.)
#include "editor_screen.h"
#include "support/case_name.h"
#include "support/error_of.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace bootedit::testing {
namespace {

using support::PrintTo;

using text::ErrorCode;
using text::testing::errorOf;

constexpr std::string_view kOldText = "old text";

struct ReadOnlyCase {
    const char* name;
    const char* readOnlyFile;
    std::string backupAfter;
};

class ReadOnlyFile : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyFile, EndsInTheErrorReportAndKeepsTheStartUpFile) {
    const ReadOnlyCase& c = GetParam();
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", kOldText);
    editor.dos.writeFile("C:\\AUTOEXEC.MNU", "an older backup");
    std::filesystem::permissions(editor.dos.driveRoot() / c.readOnlyFile,
                                 std::filesystem::perms::owner_read);
    editor.chooseAutoexec();
    editor.type("new ");
    editor.chooseUpdate();
    editor.keys({"Enter"});
    EXPECT_EQ(errorOf([&] { editor.start(); }), ErrorCode::PathFileAccessError);
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.BAT"), kOldText);
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.MNU"), c.backupAfter);
    EXPECT_FALSE(editor.dos.fileExists("C:\\AUTOEXEC.$$$"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadOnlyFile,
    ::testing::Values(ReadOnlyCase{"TheStartUpFile", "AUTOEXEC.BAT", std::string(kOldText)},
                      ReadOnlyCase{"TheOldBackup", "AUTOEXEC.MNU", "an older backup"}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace bootedit::testing
