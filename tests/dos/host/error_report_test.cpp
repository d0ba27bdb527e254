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

TEST(ErrorReportTest, WhatFailedOnTheHostShowsOnALineBelowAsFarAsItIsKnown) {
    struct Case {
        std::string file, systemMessage, line;
    };
    const Case cases[] = {
        {"C:\\MENU\\MNUCNF.DAT (/home/ann/dos/MENU/MNUCNF.DAT)", "Is a directory",
         "C:\\MENU\\MNUCNF.DAT (/home/ann/dos/MENU/MNUCNF.DAT): Is a directory"},
        {"C:\\NODIR\\X.TXT", "", "C:\\NODIR\\X.TXT"},
        {"", "Input/output error", "Input/output error"},
        // A host name holds any byte but / and NUL: none of them acts on the terminal.
        {"C:\\X.TXT (/tmp/\x1B[2J\x9B"
         "1m\tx)",
         "", "C:\\X.TXT (/tmp/\\x1B[2J\\x9B1m\\x09x)"},
    };
    for (const auto& c : cases) {
        RunTimeError error(ErrorCode::PathFileAccessError);
        error.nameModuleIfUnnamed("MENUWIN");
        error.nameFileIfUnnamed(c.file);
        error.setSystemMessage(c.systemMessage);
        std::ostringstream out;
        std::string shownBeforeTheKey;
        reportRunTimeError(error, out, [&] { shownBeforeTheKey = out.str(); });
        EXPECT_EQ(shownBeforeTheKey, "Path/File access error in module MENUWIN\n"
                                     "Press any key to return to system\n" +
                                         c.line)
            << c.line;
        EXPECT_EQ(out.str(), shownBeforeTheKey + "\n");
    }
}

} // namespace
} // namespace dos::host
