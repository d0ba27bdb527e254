// A real save in the editor killed at random moments: each save runs in a child process over
// a real directory and is ended by SIGKILL after a random delay from its start, spread over
// the whole of a save. After every kill the backup holds the older backup or the old file,
// whole, and the start-up file the old text or the new one, the new one only once the backup
// holds the old; nothing else on the drive is touched.
#include "editor_screen.h"
#include "support/child_end.h"
#include "support/kill_delays.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bootedit::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 300;

// A start-up file near the longest the editor opens, so that the copy takes some writing.
const std::string kOldText = std::string(30'000, 'o');
const std::string kOlderBackup = "an older backup";
const std::string kNewText = "new " + kOldText + "\r\n";

// One save, in a child of its own: the drive in `slot` (a fresh TMPDIR), a byte on `ready`
// when the save starts, exit 0 once it is through.
[[noreturn]] void saveIn(const fs::path& slot, int ready) {
    try {
        ::setenv("TMPDIR", slot.c_str(), 1);
        // Never destroyed: the drive stays for the parent to judge.
        EditorScreen& editor = *new EditorScreen;
        editor.dos.writeFile("C:\\AUTOEXEC.BAT", kOldText);
        editor.dos.writeFile("C:\\AUTOEXEC.MNU", kOlderBackup);
        editor.chooseAutoexec();
        editor.type("new ");
        editor.chooseUpdate();
        editor.keys({"Enter", "Enter"});
        if (::write(ready, "s", 1) != 1)
            std::_Exit(3);
        editor.start();
    } catch (...) {
        std::_Exit(4);
    }
    std::_Exit(0);
}

struct Left {
    bool finished;
    std::string verdict; // a state the files may be in, starting "kept", or what is wrong
    Clock::duration ran;
};

bool isKept(const std::string& verdict) {
    return verdict.starts_with("kept");
}

// What a save left on its drive (the one directory the child's TMPDIR holds).
std::string verdictOn(const fs::path& slot) {
    std::vector<fs::path> drives;
    for (const auto& entry : fs::directory_iterator(slot))
        drives.push_back(entry.path() / "C");
    if (drives.size() != 1)
        return "no drive";
    const auto read = [&](const char* name) -> std::optional<std::string> {
        const auto path = drives[0] / name;
        if (!fs::is_regular_file(fs::symlink_status(path)))
            return std::nullopt;
        return dos::testing::readHostFile(path);
    };
    const auto backup = read("AUTOEXEC.MNU"), file = read("AUTOEXEC.BAT");
    if (backup != kOlderBackup && backup != kOldText)
        return "a cut backup of " + std::to_string(backup ? backup->size() : 0) + " bytes";
    if (file != kOldText && file != kNewText)
        return "a cut start-up file of " + std::to_string(file ? file->size() : 0) + " bytes";
    if (file == kNewText && backup != kOldText)
        return "the new text without the old one in the backup";
    if (read("MENU/MNUCNF.DAT") != "")
        return "the menu file changed";
    return backup == kOlderBackup ? "kept the older backup and the old file"
           : file == kOldText     ? "kept the old file in the backup and in place"
                                  : "kept the old file in the backup, the new one in place";
}

// Runs one save, killed `delay` after it starts (none: it runs to its end).
Left runOne(const fs::path& slot, std::optional<Clock::duration> delay) {
    fs::remove_all(slot);
    fs::create_directories(slot);
    int ends[2];
    if (::pipe(ends) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        saveIn(slot, ends[1]);
    }
    ::close(ends[1]);
    char byte = 0;
    const bool started = ::read(ends[0], &byte, 1) == 1;
    const auto began = Clock::now();
    ::close(ends[0]);
    std::optional<int> status; // none: killed
    if (started && delay) {
        status = support::statusWithin(child, *delay);
    } else {
        status = 0;
        ::waitpid(child, &*status, 0);
    }
    const auto ran = Clock::now() - began;
    const bool finished = status && WIFEXITED(*status);
    if (!started || (finished && WEXITSTATUS(*status) != 0))
        throw std::runtime_error("a save failed: status " + std::to_string(status.value_or(-1)));
    return {finished, verdictOn(slot), ran};
}

TEST(BackupKills, EveryKillLeavesOneBackupOrTheOtherAndTheFileWhole) {
    const dos::testing::TemporaryDirectory directory;
    const auto slot = directory.path() / "slot";

    std::vector<Clock::duration> wholes;
    for (int i = 0; i < 9; ++i) {
        const Left whole = runOne(slot, std::nullopt);
        ASSERT_TRUE(whole.finished);
        ASSERT_EQ(whole.verdict, "kept the old file in the backup, the new one in place");
        wholes.push_back(whole.ran);
    }
    support::KillDelays delays(wholes);
    std::map<std::string, int> verdicts;
    int finished = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const Left left = runOne(slot, delays.next());
        ++verdicts[left.verdict];
        finished += left.finished;
    }
    std::cout << kKills << " kills of a save (a whole save "
              << std::chrono::duration_cast<std::chrono::microseconds>(delays.whole()).count()
              << " us, seed " << delays.seed() << ", " << finished << " had finished):\n";
    for (const auto& [verdict, count] : verdicts) {
        std::cout << "  " << count << " " << verdict << "\n";
        if (!isKept(verdict))
            ADD_FAILURE() << count << " kills left " << verdict << " (seed " << delays.seed()
                          << ")";
    }
    EXPECT_LT(finished, kKills) << "no kill fell inside a save";
    EXPECT_GT(verdicts["kept the older backup and the old file"], 0);
}

} // namespace
} // namespace bootedit::testing
