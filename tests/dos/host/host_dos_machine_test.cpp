#include "dos/host/host_dos.h"
#include "dos/testing/temporary_directory.h"
#include "support/error_of.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace dos::host {
namespace {

namespace fs = std::filesystem;
using testing::readHostFile;
using testing::writeHostFile;
using text::ErrorCode;
using text::testing::errorOf;

// The host layer itself, with drive C on a temporary directory; the process's current
// directory is moved into it for the test and back afterwards.
class HostDosTest : public ::testing::Test {
  protected:
    HostDosTest() : previous_(fs::current_path()) {
        fs::create_directories(c() / "Menu");
        config.drives.map('C', c().string());
    }
    ~HostDosTest() override { fs::current_path(previous_); }

    fs::path c() const { return tree.path() / "c"; }
    // The BIOS data area file a session made: 256 bytes, named with its identity.
    fs::path sessionFile() {
        auto file = tree.path() / "bda";
        writeHostFile(file, std::string(256, '\0'));
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        config.biosDataAreaFile = file.string();
        config.biosDataAreaIdentity = fileIdentity(fd);
        ::close(fd);
        return file;
    }
    HostDos& dos() {
        if (!dos_)
            dos_.emplace(config, console);
        return *dos_;
    }

    testing::TemporaryDirectory tree;
    HostConfig config;
    std::ostringstream console;

    std::optional<HostDos> dos_;

  private:
    fs::path previous_;
};

TEST_F(HostDosTest, TheCurrentDirectoryIsTheHostsThroughTheDriveMap) {
    fs::current_path(c());
    EXPECT_EQ(dos().currentDirectory(), "C:\\");
    fs::current_path(c() / "Menu");
    EXPECT_EQ(dos().currentDirectory(), "C:\\Menu");
    dos().openOutput(1, "BATCHRUN.$$$");
    dos().replace(1, "BATCHRUN.BAT");
    EXPECT_TRUE(fs::exists(c() / "Menu" / "BATCHRUN.BAT"));
    fs::current_path(tree.path());
    EXPECT_EQ(errorOf([&] { dos().currentDirectory(); }), ErrorCode::PathNotFound);
}

TEST_F(HostDosTest, TheBootDriveIsCountedFromA) {
    EXPECT_EQ(dos().bootDrive(), 3);
    config.bootDrive = 'A';
    EXPECT_EQ(HostDos(config).bootDrive(), 1);
}

TEST_F(HostDosTest, TheDateIsMonthDayYear) {
    EXPECT_TRUE(std::regex_match(dos().date(), std::regex(R"([01]\d-[0-3]\d-\d{4})")))
        << dos().date();
}

TEST_F(HostDosTest, TheBiosDataAreaWithoutAFileStartsWithAnEmptyKeyboardBuffer) {
    EXPECT_EQ(dos().peek(0x40, 0x1A), 0x1E);
    EXPECT_EQ(dos().peek(0x40, 0x1C), 0x1E);
    EXPECT_EQ(dos().peek(0, 0x480), 0x1E);
    EXPECT_EQ(dos().peek(0, 0x482), 0x3E);
    dos().poke(0, 0x41E, 'B');
    EXPECT_EQ(dos().peek(0x40, 0x1E), 'B') << "0000:041E and 0040:001E are one byte";
}

TEST_F(HostDosTest, OnlyTheBiosDataAreaExists) {
    const struct {
        std::uint16_t segment, offset;
    } outside[] = {{0, 0x3FF}, {0, 0x500}, {0x40, 0x100}, {0x3F, 0x0F}, {0xFFFF, 0xFFFF}};
    for (const auto& a : outside) {
        EXPECT_EQ(errorOf([&] { dos().poke(a.segment, a.offset, 1); }),
                  ErrorCode::IllegalFunctionCall);
        EXPECT_EQ(errorOf([&] { dos().peek(a.segment, a.offset); }),
                  ErrorCode::IllegalFunctionCall);
    }
    EXPECT_EQ(errorOf([&] { dos().poke(0x3F, 0x10, 1); }), std::nullopt);
    EXPECT_EQ(errorOf([&] { dos().poke(0x4F, 0x0F, 1); }), std::nullopt);
}

TEST_F(HostDosTest, TheBiosDataAreaFileHoldsEachByteAtItsOffset) {
    const auto file = sessionFile();
    dos().poke(0, 0x41A, 0x1E);
    dos().poke(0, 0x41C, 0x38);
    dos().poke(0x40, 0x1E, 'B');
    dos().poke(0x40, 0xFF, 0x77);
    const auto bytes = readHostFile(file);
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(bytes[0x1A], 0x1E);
    EXPECT_EQ(bytes[0x1C], 0x38);
    EXPECT_EQ(bytes[0x1E], 'B');
    EXPECT_EQ(bytes[0xFF], 0x77);
    EXPECT_EQ(bytes[0x1B], 0) << "the high byte is not written";

    std::fstream other(file, std::ios::in | std::ios::out | std::ios::binary);
    other.seekp(0x20);
    other.put('A');
    other.flush();
    EXPECT_EQ(dos().peek(0x40, 0x20), 'A') << "reads come from the file";
}

TEST_F(HostDosTest, WithoutASessionTheBiosDataAreaFileIsMadeHerePrivate) {
    const auto file = tree.path() / "new-bda";
    config.biosDataAreaFile = file.string();
    dos().poke(0, 0x400, 1);
    EXPECT_EQ(readHostFile(file), std::string(1, '\1'));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(dos().peek(0, 0x4FF), 0) << "beyond the end of a short file";
    HostDos another(config, console);
    EXPECT_EQ(errorOf([&] { another.poke(0, 0x400, 2); }), ErrorCode::FileAlreadyExists)
        << "a file it did not make";
}

// The file the session made is the only one written: gone, or another (a link, a file of
// its own) in its place, the launch ends in the report with the reason, and writes nothing.
TEST_F(HostDosTest, TheSessionsFileRemovedOrReplacedIsReportedAndNothingIsWritten) {
    const struct {
        const char* what;
        void (*replace)(const fs::path& file, const fs::path& elsewhere);
        ErrorCode error;
        const char* reason;
    } cases[] = {
        {"removed", [](const fs::path& file, const fs::path&) { fs::remove(file); },
         ErrorCode::FileNotFound, "No such file or directory"},
        {"a link in its place",
         [](const fs::path& file, const fs::path& elsewhere) {
             fs::remove(file);
             fs::create_symlink(elsewhere, file);
         },
         ErrorCode::PathFileAccessError, "Is a symbolic link, which is not followed here"},
        {"another file in its place",
         [](const fs::path& file, const fs::path& elsewhere) {
             fs::remove(file);
             fs::copy_file(elsewhere, file);
         },
         ErrorCode::PathFileAccessError,
         "Is not the file the session made; another stands in its place"},
    };
    for (const auto& c : cases) {
        const auto file = sessionFile();
        const auto elsewhere = tree.path() / "elsewhere";
        writeHostFile(elsewhere, std::string(256, 'e'));
        c.replace(file, elsewhere);
        dos_.reset();
        const auto error = errorOf([&] { dos().poke(0, 0x41A, 0x1E); });
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->code(), c.error) << c.what;
        EXPECT_EQ(error->file(), "the session's BIOS data area " + file.string()) << c.what;
        EXPECT_EQ(error->systemMessage(), c.reason) << c.what;
        EXPECT_EQ(readHostFile(elsewhere), std::string(256, 'e')) << c.what;
        fs::remove(file);
    }
}

TEST_F(HostDosTest, WithInterruptsDisabledTheFileIsLocked) {
    const auto file = sessionFile();
    const int other = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    {
        const InterruptsDisabled disabled(dos());
        { const InterruptsDisabled nested(dos()); }
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "still locked after a nested scope";
    }
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

// A command interpreter that writes its arguments, one a line, and its directory to a file.
fs::path recordingInterpreter(const fs::path& directory) {
    auto script = directory / "interpreter";
    writeHostFile(script, "#!/bin/sh\n: > \"$0.out\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> "
                          "\"$0.out\"; done\npwd >> \"$0.out\"\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TEST_F(HostDosTest, ACommandLineGoesToComspecAfterSlashC) {
    const auto interpreter = recordingInterpreter(tree.path());
    config.comspec = interpreter.string();
    fs::current_path(c() / "Menu");
    dos().runShell("copy C:\\autoexec.bat C:\\autoexec.MNU>Nul");
    EXPECT_EQ(readHostFile(interpreter.string() + ".out"),
              "/C\ncopy C:\\autoexec.bat C:\\autoexec.MNU>Nul\n" + (c() / "Menu").string() + "\n");
}

TEST_F(HostDosTest, TheInteractiveShellIsComspecThenShell) {
    const auto interpreter = recordingInterpreter(tree.path());
    config.shell = interpreter.string();
    fs::current_path(c());
    dos().runShell();
    EXPECT_EQ(readHostFile(interpreter.string() + ".out"), c().string() + "\n");
    // Before the shell's prompt, how to come back, in the word the shell knows.
    EXPECT_EQ(console.str(), "Type exit to return to the menu\n");
    config.comspec = "/nonexistent/command";
    std::ostringstream dosConsole;
    EXPECT_EQ(errorOf([&] { HostDos(config, dosConsole).runShell(); }), ErrorCode::FileNotFound);
    EXPECT_EQ(dosConsole.str(), "Type EXIT to return to the menu\n");
}

TEST_F(HostDosTest, WithoutComspecTheBuiltInInterpreterCopies) {
    writeHostFile(c() / "AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    fs::current_path(c() / "Menu");
    dos().runShell("copy C:\\autoexec.bat C:\\autoexec.MNU>Nul");
    EXPECT_EQ(readHostFile(c() / "autoexec.MNU"), "PATH C:\\DOS\r\n");
    EXPECT_EQ(console.str(), "");
    dos().runShell("copy ..\\AUTOEXEC.BAT COPY.BAT");
    EXPECT_EQ(readHostFile(c() / "Menu" / "COPY.BAT"), "PATH C:\\DOS\r\n");
    EXPECT_EQ(console.str(), "        1 file(s) copied\n");
}

TEST_F(HostDosTest, TheBuiltInInterpreterHandsNothingToAHostShell) {
    fs::current_path(c());
    dos().runShell("touch pwned; copy a b");
    dos().runShell("echo hello > x");
    EXPECT_EQ(console.str(), "Bad command or file name\nBad command or file name\n");
    EXPECT_FALSE(fs::exists(c() / "pwned"));
    EXPECT_FALSE(fs::exists(c() / "x"));
}

} // namespace
} // namespace dos::host
