// A save onto a read-only start-up file (a read-only old backup is one of the backup's failures,
// beside the editor's other tests; every failure of the save's operations is swept with the
// program's other writers, in tests/app).
#include "editor_screen.h"
#include "support/error_of.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace bootedit::testing {
namespace {

using text::ErrorCode;
using text::testing::errorOf;

constexpr std::string_view kOldText = "old text";

TEST(ReadOnlyFile, EndsInTheErrorReportAndKeepsTheStartUpFile) {
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", kOldText);
    editor.dos.writeFile("C:\\AUTOEXEC.MNU", "an older backup");
    std::filesystem::permissions(editor.dos.driveRoot() / "AUTOEXEC.BAT",
                                 std::filesystem::perms::owner_read);
    editor.chooseAutoexec();
    editor.type("new ");
    editor.chooseUpdate();
    editor.keys({"Enter"});
    EXPECT_EQ(errorOf([&] { editor.start(); }), ErrorCode::PathFileAccessError);
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.BAT"), kOldText);
    EXPECT_EQ(editor.dos.readFile("C:\\AUTOEXEC.MNU"), kOldText) << "the backup was made first";
    EXPECT_FALSE(editor.dos.fileExists("C:\\AUTOEXEC.$$$"));
}

} // namespace
} // namespace bootedit::testing
