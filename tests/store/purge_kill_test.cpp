// A real purge killed at random moments: each purge runs in a child process on the host layer
// over a real directory and is ended by SIGKILL after a random delay from its start, spread
// over the whole of a purge; after every kill the menu file holds either all the old records,
// the marked one among them, or exactly the new ones.
#include "dos/host/host_dos.h"
#include "dos/testing/temporary_directory.h"
#include "dos/testing/test_dos.h"
#include "store/purge.h"
#include "support/child_end.h"
#include "support/kill_delays.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace store {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 10'000;
constexpr int kKills = 1'000;
constexpr int kMarked = kRecords / 2;

std::string record(int n, bool marked) {
    MenuRecord r;
    r.blank();
    r.set(Field::ItemDescription, "Entry " + std::to_string(n));
    r.set(Field::WindowNumber, "1");
    r.set(Field::ProgramName, marked ? kDeletionMarker : "PROG");
    const auto bytes = r.bytes();
    return {bytes.begin(), bytes.end()};
}

// The menu file before the purge and after it.
struct MenuFiles {
    std::string before, after;
};
MenuFiles menuFiles() {
    MenuFiles files;
    for (int n = 1; n <= kRecords; ++n) {
        const std::string bytes = record(n, n == kMarked);
        files.before += bytes;
        if (n != kMarked)
            files.after += bytes;
    }
    return files;
}

// What the menu file in a directory holds, as the letter a child reports it by: the old
// records, the new ones, none yet, or anything else.
enum Verdict : char { kOld = 'o', kNew = 'n', kNone = '-', kLost = 'x' };

Verdict verdictOn(const fs::path& menuFile, const MenuFiles& files) {
    if (!fs::exists(menuFile))
        return kNone;
    const std::string left = dos::testing::readHostFile(menuFile);
    return left == files.before ? kOld : left == files.after ? kNew : kLost;
}

// Purges, each in a child of its own, a few at a time in directories of their own. A child
// first judges what the purge before it in its directory left, lays the old file out again,
// opens it, tells its verdict through a pipe (which says that its purge starts) and purges;
// the parent only times, kills and waits.
class Purges {
  public:
    // How a purge ended: how long it ran, whether it finished before any kill, and what it
    // left.
    struct Ending {
        Clock::duration ran;
        bool finished;
        Verdict left;
    };

    Purges(const fs::path& base, std::size_t parallel, const MenuFiles& files)
        : files_(files), slots_(parallel) {
        for (std::size_t i = 0; i < parallel; ++i) {
            slots_[i].directory = base / std::to_string(i);
            fs::create_directories(slots_[i].directory);
        }
    }

    // Runs `count` purges, each killed `delay()` after it starts (none: it runs to its end),
    // and gives how each ended.
    std::vector<Ending> run(int count,
                            const std::function<std::optional<Clock::duration>()>& delay) {
        std::vector<Ending> endings;
        int started = 0;
        for (Slot& slot : slots_)
            if (started < count) {
                start(slot);
                ++started;
            }
        while (std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.pid; })) {
            std::vector<pollfd> watched;
            auto due = Clock::time_point::max();
            for (const Slot& slot : slots_) {
                if (slot.pipe >= 0)
                    watched.push_back({slot.pipe, POLLIN, 0});
                if (slot.pid != 0)
                    watched.push_back({slot.pidfd, POLLIN, 0});
                if (slot.pipe < 0 && slot.pid != 0 && !slot.killed && slot.killAt)
                    due = std::min(due, *slot.killAt);
            }
            waitFor(watched, due);
            for (Slot& slot : slots_) {
                if (slot.pid == 0)
                    continue;
                if (readable(slot.pipe)) {
                    told(slot, endings);
                    const auto after = delay();
                    slot.killAt.reset();
                    if (after)
                        slot.killAt = slot.began + *after;
                }
                if (readable(slot.pidfd)) {
                    reap(slot);
                    if (started < count) {
                        start(slot);
                        ++started;
                    } else {
                        endings.push_back({slot.ran, slot.finished,
                                           verdictOn(slot.directory / "MNUCNF.DAT", files_)});
                    }
                } else if (slot.pipe < 0 && !slot.killed && slot.killAt &&
                           *slot.killAt <= Clock::now()) {
                    ::kill(slot.pid, SIGKILL);
                    slot.killed = true;
                }
            }
        }
        for (Slot& slot : slots_)
            slot.judged = false; // the next run starts afresh in each directory
        return endings;
    }

  private:
    struct Slot {
        fs::path directory;
        pid_t pid = 0;
        int pipe = -1;       // until the child has told
        int pidfd = -1;      // readable once the child has ended
        bool judged = false; // the child will judge a purge of this run before it
        Clock::time_point began = {};
        std::optional<Clock::time_point> killAt = {};
        bool killed = false;
        // The purge before, until the child judges it.
        Clock::duration ran = {};
        bool finished = false;
    };

    static bool readable(int fd) {
        pollfd state{fd, POLLIN, 0};
        return fd >= 0 && ::poll(&state, 1, 0) == 1;
    }

    static void waitFor(std::vector<pollfd>& watched, Clock::time_point until) {
        const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::max(until - Clock::now(), Clock::duration::zero()));
        const timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                               static_cast<long>(wait.count() % 1'000'000'000)};
        ::ppoll(watched.data(), watched.size(),
                until == Clock::time_point::max() ? nullptr : &timeout, nullptr);
    }

    void start(Slot& slot) {
        int ends[2];
        if (::pipe(ends) != 0)
            throw std::runtime_error("pipe");
        slot.pid = ::fork();
        if (slot.pid == 0) {
            ::close(ends[0]);
            purgeIn(slot.directory, ends[1]);
        }
        ::close(ends[1]);
        slot.pipe = ends[0];
        slot.pidfd = support::pidfdOf(slot.pid);
        slot.killed = false;
    }

    // The child's side.
    [[noreturn]] void purgeIn(const fs::path& directory, int pipe) const {
        try {
            const fs::path menuFile = directory / "MNUCNF.DAT";
            const char verdict = verdictOn(menuFile, files_);
            dos::testing::writeHostFile(menuFile, files_.before);
            dos::host::HostDos dos(dos::testing::workingInDriveC(directory));
            ProgramState state(dos);
            state.menuFile.open();
            if (::write(pipe, &verdict, 1) != 1)
                std::_Exit(3);
            PurgeListing none;
            purgeDeletedRecords(dos, state, 2, none);
        } catch (...) {
            std::_Exit(4);
        }
        std::_Exit(0);
    }

    // The child's verdict on the purge before it; its own purge starts now.
    void told(Slot& slot, std::vector<Ending>& endings) {
        char verdict = 0;
        const bool read = ::read(slot.pipe, &verdict, 1) == 1;
        ::close(slot.pipe);
        slot.pipe = -1;
        slot.began = Clock::now();
        if (!read)
            throw std::runtime_error("a purge ended before it started");
        if (slot.judged)
            endings.push_back({slot.ran, slot.finished, static_cast<Verdict>(verdict)});
        slot.judged = true;
    }

    void reap(Slot& slot) {
        int status = 0;
        ::waitpid(slot.pid, &status, 0);
        ::close(slot.pidfd);
        slot.pid = 0;
        slot.pidfd = -1;
        slot.ran = Clock::now() - slot.began;
        slot.finished = WIFEXITED(status);
        if (slot.pipe >= 0 || (WIFEXITED(status) && WEXITSTATUS(status) != 0))
            throw std::runtime_error("a purge failed: status " + std::to_string(status));
    }

    const MenuFiles& files_;
    std::vector<Slot> slots_;
};

TEST(PurgeKills, EveryKillLeavesTheOldRecordsOrTheNewOnes) {
    const dos::testing::TemporaryDirectory directory;
    const MenuFiles files = menuFiles();
    Purges purges(directory.path(), std::clamp(std::thread::hardware_concurrency(), 2u, 8u), files);

    // Whole purges, as many at a time, timed: the kills fall over the time one takes.
    std::vector<Clock::duration> wholes;
    for (const auto& ending : purges.run(16, [] { return std::nullopt; })) {
        EXPECT_EQ(ending.left, kNew) << "a whole purge";
        wholes.push_back(ending.ran);
    }
    support::KillDelays delays(wholes);
    std::map<Verdict, int> left;
    int finished = 0;
    for (const auto& ending : purges.run(kKills, [&] { return std::optional(delays.next()); })) {
        ++left[ending.left];
        finished += ending.finished;
    }
    EXPECT_EQ(left[kLost], 0);
    EXPECT_EQ(left[kNone], 0) << "no menu file";
    EXPECT_EQ(left[kOld] + left[kNew], kKills);
    EXPECT_GT(left[kOld], 0);
    std::cout << kKills << " kills of a purge of " << kRecords << " records (a whole purge "
              << std::chrono::duration_cast<std::chrono::microseconds>(delays.whole()).count()
              << " us, seed " << delays.seed() << "): " << left[kOld] << " left the old records, "
              << left[kNew] << " the new ones (" << finished << " had finished), "
              << left[kLost] + left[kNone] << " lost\n";
}

} // namespace
} // namespace store
