#include "dos/testing/temporary_directory.h"
#include "qcommand/program_finder.h"
#include "support/case_name.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace dos::qcommand {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

namespace fs = std::filesystem;
using dos::testing::writeHostFile;

struct FinderCase {
    std::string name;
    std::string expected; // the host path below the temporary directory, empty for none
    bool isBatchFile = false;
};

// Drive C holds WORK, the current directory, and BIN; two host directories off the drive
// make the search path.
class FindProgram : public ::testing::TestWithParam<FinderCase> {
  protected:
    FindProgram() {
        for (const char* directory : {"C/work", "C/bin", "path1", "path2"})
            fs::create_directories(root() / directory);
        drives_.map('C', (root() / "C").string());
        for (const char* file :
             {"C/work/Tool.com", "C/work/plain", "C/work/first", "C/work/first.com",
              "C/work/order.bat", "C/work/order.exe", "C/work/order.com", "C/work/shadow",
              "C/bin/tool2.exe", "path1/onpath", "path1/shadow", "path2/onpath", "path2/later.exe"})
            executable(file);
        for (const char* file : {"C/work/name.bat", "C/work/notes", "C/work/data.txt"})
            writeHostFile(root() / file, "");
    }

    const fs::path& root() const { return temporary_.path(); }

    void executable(const char* file) {
        writeHostFile(root() / file, "#!/bin/sh\n");
        fs::permissions(root() / file, fs::perms::owner_all);
    }

    std::optional<FoundProgram> find(const std::string& name) const {
        const host::WorkingDirectories directories(host::DosPath{'C', {"WORK"}});
        return findProgram(name, directories, drives_,
                           {(root() / "path1").string(), (root() / "path2").string()});
    }

  private:
    dos::testing::TemporaryDirectory temporary_;
    host::DriveMap drives_;
};

TEST_P(FindProgram, LooksWhereDosLooksAndForWhatTheHostCanRun) {
    const auto& c = GetParam();
    const auto found = find(c.name);
    if (c.expected.empty()) {
        EXPECT_EQ(found, std::nullopt);
    } else {
        EXPECT_EQ(found, (FoundProgram{(root() / c.expected).string(), c.isBatchFile}));
    }
}

INSTANTIATE_TEST_SUITE_P(InTheCurrentDirectory, FindProgram,
                         ::testing::Values(FinderCase{"TOOL", "C/work/Tool.com"},
                                           FinderCase{"tool.COM", "C/work/Tool.com"},
                                           FinderCase{"NAME", "C/work/name.bat", true},
                                           FinderCase{"Name.Bat", "C/work/name.bat", true},
                                           FinderCase{"PLAIN", "C/work/plain"},
                                           FinderCase{"FIRST", "C/work/first"},
                                           FinderCase{"ORDER", "C/work/order.com"},
                                           FinderCase{"ORDER.BAT", "C/work/order.bat", true},
                                           FinderCase{"SHADOW", "C/work/shadow"}));

INSTANTIATE_TEST_SUITE_P(OnTheSearchPath, FindProgram,
                         ::testing::Values(FinderCase{"ONPATH", "path1/onpath"},
                                           FinderCase{"Later", "path2/later.exe"}));

INSTANTIATE_TEST_SUITE_P(WithADirectory, FindProgram,
                         ::testing::Values(FinderCase{"\\BIN\\TOOL2", "C/bin/tool2.exe"},
                                           FinderCase{"C:\\bin\\TOOL2.EXE", "C/bin/tool2.exe"},
                                           FinderCase{"..\\WORK\\PLAIN", "C/work/plain"},
                                           FinderCase{"\\BIN\\ONPATH", ""},
                                           FinderCase{"C:ONPATH", ""}));

INSTANTIATE_TEST_SUITE_P(NotFound, FindProgram,
                         ::testing::Values(FinderCase{"NOTES", ""}, FinderCase{"DATA", ""},
                                           FinderCase{"DATA.TXT", ""}, FinderCase{"MISSING", ""},
                                           FinderCase{"BAD*NAME", ""},
                                           FinderCase{"\\NOWHERE\\PLAIN", ""},
                                           FinderCase{"D:PLAIN", ""}, FinderCase{"WORK", ""}));

} // namespace
} // namespace dos::qcommand
