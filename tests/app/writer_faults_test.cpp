// Every writer of the program made to fail at each of its operations in turn through the DOS
// layer's injected failures: each kind of operation, its first, second, ... occurrence from
// the start of the command until the command gets through, with a full disk, three kinds of
// refusal and an I/O error. Each failure ends in the run-time error report (the editor's
// backup in its own message), leaves every file with its old bytes or its new ones or a
// whole state between two steps, never a work file, never a launch; and the next run of the
// program starts on what is left.
#include "dos/host/error_report.h"
#include "dos/host/host_error.h"
#include "writers.h"

#include <cerrno>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <sstream>

namespace app::testing {
namespace {

struct SweepCase {
    const Writer* writer;
    int errnoValue;
    const char* errnoName;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.writer->name << " with " << c.errnoName;
}

std::vector<SweepCase> sweepCases() {
    const std::pair<int, const char*> errors[] = {
        {ENOSPC, "ENOSPC"}, {EACCES, "EACCES"}, {EPERM, "EPERM"}, {EIO, "EIO"}, {EROFS, "EROFS"}};
    std::vector<SweepCase> cases;
    for (const Writer& writer : writers())
        for (const auto& [value, name] : errors)
            cases.push_back({&writer, value, name});
    return cases;
}

// The report's first line, as the program shows it when the error ends it.
std::string reportedLine(const text::RunTimeError& error) {
    std::ostringstream out;
    dos::host::reportRunTimeError(error, out, [] {});
    return out.str().substr(0, out.str().find('\n'));
}

class WriterFaults : public ::testing::TestWithParam<SweepCase> {};

TEST_P(WriterFaults, EachFailureEndsInTheReportAndLeavesWholeFilesAndNoLaunch) {
    const Writer& writer = *GetParam().writer;
    const int errnoValue = GetParam().errnoValue;
    const WriterRun reference = runWriter(writer);
    ASSERT_EQ(reference.error, std::nullopt) << writer.name << " fails without a fault";
    ASSERT_NE(reference.before, reference.after) << writer.name << " changes nothing";

    const Operation kinds[] = {
        Operation::Open,   Operation::Read,    Operation::Write, Operation::Close, Operation::Kill,
        Operation::Rename, Operation::Replace, Operation::Shell, Operation::Poke,  Operation::Lock};
    const std::string expectedReport =
        std::string(text::standardMessage(dos::host::errorCodeFor(errnoValue))) + " in module " +
        writer.module;
    int cases = 0, reported = 0, ownEndings = 0;
    std::set<Operation> reached;
    for (const Operation kind : kinds) {
        for (int n = 1;; ++n) {
            const Fault fault{kind, n, errnoValue};
            SCOPED_TRACE(::testing::Message() << writer.name << ": " << fault);
            const WriterRun run = runWriter(writer, fault);
            if (!run.failed) {
                // The command got through before the n-th operation of the kind.
                EXPECT_EQ(run.error, std::nullopt);
                EXPECT_EQ(run.after, reference.after);
                break;
            }
            ++cases;
            reached.insert(kind);
            EXPECT_THAT(faultsLeft(writer, run, reference), ::testing::IsEmpty());
            EXPECT_EQ(run.linesAfterRestart, run.entriesOfCurrentMenu) << "the next run";
            if (run.error) {
                ++reported;
                EXPECT_EQ(reportedLine(*run.error), expectedReport);
                continue;
            }
            const std::optional<OwnEnding>& own = writer.ownEnding;
            ASSERT_TRUE(own && run.box) << "a failure reported as success";
            EXPECT_TRUE(run.box->prompt.starts_with(own->messageStart)) << *run.box;
            EXPECT_TRUE(run.box->prompt.ends_with(own->messageEnd)) << *run.box;
            EXPECT_EQ(run.after.at(own->untouchedFile), run.before.at(own->untouchedFile));
            EXPECT_EQ(run.editorText, own->keptText);
            ++ownEndings;
        }
    }
    for (const Operation kind : writer.makes)
        EXPECT_TRUE(reached.contains(kind)) << "no " << operationName(kind) << " was failed";
    std::cout << "fault sweep of " << writer.name << " with " << GetParam().errnoName << ": "
              << cases << " cases, " << reported << " ending in the report, " << ownEndings
              << " in the command's own message\n";
    RecordProperty("cases", cases);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterFaults, ::testing::ValuesIn(sweepCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             return info.param.writer->name + "_" + info.param.errnoName;
                         });

} // namespace
} // namespace app::testing
