// The save under failures: every operation the save makes is made to fail in turn, each
// occurrence of each kind with a full disk, a refused write and an I/O error. The start-up
// file must hold its old bytes or the new ones, never less; the outcome is either the message
// that no backup could be made (nothing written, the editor open with its text) or the
// standard run-time error report.
#include "editor_screen.h"
#include "support/error_of.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <string>

namespace bootedit::testing {
namespace {

using dos::testing::Operation;
using text::ErrorCode;
using text::testing::errorOf;

constexpr std::string_view kOldText = "old text";
constexpr std::string_view kNewFile = "new old text\r\n";

struct Fault {
    Operation operation;
    int n;
    int errnoValue;
};

std::ostream& operator<<(std::ostream& out, const Fault& fault) {
    return out << "operation " << static_cast<int>(fault.operation) << ", occurrence " << fault.n
               << ", errno " << fault.errnoValue;
}

struct Outcome {
    bool hit = false; // the planned failure came
    std::optional<ErrorCode> error;
    std::string module;
    std::optional<ShownBox> answer; // the box that followed the Update question
    bool editorOpen = false;
    std::string editorText;
    std::string file, backup;
    bool workFileLeft = false;
};

// Changes AUTOEXEC.BAT, chooses Update and OK with `fault` planned from the OK on; the
// program is ended where the box after the question shows.
Outcome saveWith(const Fault& fault) {
    EditorScreen editor;
    editor.dos.writeFile("C:\\AUTOEXEC.BAT", kOldText);
    editor.dos.writeFile("C:\\AUTOEXEC.MNU", "an older backup");
    editor.chooseAutoexec();
    editor.type("new ");
    editor.chooseUpdate();
    editor.check([&] { editor.dos.failNth(fault.operation, fault.n, fault.errnoValue); });
    editor.answerBox("Enter");
    Outcome outcome;
    editor.check([&] {
        outcome.hit = editor.dos.pendingFailures() == 0;
        outcome.answer = editor.shownBox();
        outcome.editorOpen = editor.editorOpen();
        if (outcome.editorOpen)
            outcome.editorText = editor.editorText();
        editor.toolkit.quit(0);
    });
    if (const auto error = errorOf([&] { editor.start(); })) {
        outcome.hit = true;
        outcome.error = error->code();
        outcome.module = error->module();
    }
    outcome.file = editor.dos.readFile("C:\\AUTOEXEC.BAT");
    outcome.backup = editor.dos.fileExists("C:\\AUTOEXEC.MNU")
                         ? editor.dos.readFile("C:\\AUTOEXEC.MNU")
                         : "(none)";
    outcome.workFileLeft = editor.dos.fileExists("C:\\AUTOEXEC.$$$");
    return outcome;
}

TEST(SaveFaults, EveryFailureLeavesTheOldFileOrTheNewAndIsReportedHonestly) {
    const Operation kinds[] = {Operation::Open,    Operation::Read,  Operation::Write,
                               Operation::Close,   Operation::Kill,  Operation::Rename,
                               Operation::Replace, Operation::Shell, Operation::Poke};
    const int errnoValues[] = {ENOSPC, EACCES, EIO};
    const std::string honestStart = "  THE OLD C:\\AUTOEXEC.BAT COULD NOT BE SAVED TO";
    int cases = 0, reported = 0, honest = 0;
    std::set<Operation> hitKinds;
    for (const Operation kind : kinds) {
        for (const int errnoValue : errnoValues) {
            for (int n = 1;; ++n) {
                const Fault fault{kind, n, errnoValue};
                SCOPED_TRACE(::testing::Message() << fault);
                const Outcome outcome = saveWith(fault);
                if (!outcome.hit)
                    break;
                ++cases;
                hitKinds.insert(kind);
                EXPECT_TRUE(outcome.file == kOldText || outcome.file == kNewFile) << outcome.file;
                EXPECT_FALSE(outcome.workFileLeft);
                if (outcome.error) {
                    ++reported;
                    EXPECT_EQ(outcome.module, "EDIT");
                    continue;
                }
                ASSERT_TRUE(outcome.answer);
                if (outcome.answer->prompt.starts_with(honestStart)) {
                    ++honest;
                    EXPECT_TRUE(outcome.answer->prompt.ends_with("; NOTHING WAS WRITTEN"));
                    EXPECT_EQ(outcome.file, kOldText);
                    EXPECT_TRUE(outcome.editorOpen);
                    EXPECT_EQ(outcome.editorText, "new old text");
                } else {
                    // A failure that did not stop the save: the backup claimed is there.
                    EXPECT_EQ(outcome.answer->prompt,
                              "  THE OLD C:\\AUTOEXEC.BAT WAS SAVED TO C:\\AUTOEXEC.MNU");
                    EXPECT_EQ(outcome.backup, kOldText);
                    EXPECT_EQ(outcome.file, kNewFile);
                }
            }
        }
    }
    // Each of the save's writes was reached: the old backup's deletion, the copy, the work
    // file's open, write and close, and the replace.
    for (const Operation kind : {Operation::Kill, Operation::Shell, Operation::Open,
                                 Operation::Write, Operation::Close, Operation::Replace})
        EXPECT_TRUE(hitKinds.contains(kind)) << static_cast<int>(kind);
    std::cout << "save fault sweep: " << cases << " cases, " << honest
              << " with the message that no backup was made, " << reported
              << " with the error report\n";
    RecordProperty("cases", cases);
}

struct ReadOnlyCase {
    const char* name;
    const char* readOnlyFile;
    std::string backupAfter;
};

// The case as it is listed and reported: its name.
void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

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
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

} // namespace
} // namespace bootedit::testing
