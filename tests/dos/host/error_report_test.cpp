#include "dos/host/error_report.h"

#include <gtest/gtest.h>
#include <sstream>

namespace dos::host {
namespace {

using text::ErrorCode;
using text::RunTimeError;

TEST(ErrorReportTest, ShowsTheMessageAndModuleThenWaitsForAKey) {
    RunTimeError error(ErrorCode::FileNotFound);
    error.nameModuleIfUnnamed("MENUWIN");
    std::ostringstream out;
    std::string shownBeforeTheKey;
    const int exitCode = reportRunTimeError(error, out, [&] { shownBeforeTheKey = out.str(); });
    EXPECT_EQ(shownBeforeTheKey,
              "File not found in module MENUWIN\nPress any key to return to system");
    EXPECT_EQ(out.str(), shownBeforeTheKey + "\n");
    EXPECT_EQ(exitCode, 255);
}

TEST(ErrorReportTest, AnErrorOfNoModuleShowsTheMessageAlone) {
    std::ostringstream out;
    reportRunTimeError(RunTimeError(ErrorCode::DiskFull), out, [] {});
    EXPECT_EQ(out.str(), "Disk full\nPress any key to return to system\n");
}

} // namespace
} // namespace dos::host
