// Another program holds the menu file's lock (a menu stopped in its purge, say) while this menu
// deletes an entry with d: within a second a box says the file is in use; Esc gives the command
// up and nothing is written; once the other lets the lock go, the command goes on by itself.
#include "maint_fixture.h"
#include "menu/lock_wait_box.h"
#include "support/record_lock.h"
#include "ui/form_window.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace maint::testing {
namespace {

// Another process that holds the lock from its start until it is told to let it go.
class OtherHoldsTheLock {
  public:
    explicit OtherHoldsTheLock(const std::filesystem::path& menuFile) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(letGo_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(menuFile.c_str(), O_RDWR);
            const bool locked = support::otherTakesTheRecordLock(fd, false);
            [[maybe_unused]] const auto told = ::write(ready[1], locked ? "y" : "n", 1);
            char byte = 0;
            [[maybe_unused]] const auto waited = ::read(letGo_[0], &byte, 1);
            std::_Exit(0);
        }
        // The child's ends are closed here, so that no later child of this process holds them
        // and the read below ends should the child end first; the others once used.
        ::close(ready[1]);
        ::close(letGo_[0]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(byte, 'y') << "the other program could not take the lock";
    }
    ~OtherHoldsTheLock() { letGo(); }
    void letGo() {
        if (letGo_[1] < 0)
            return;
        [[maybe_unused]] const auto told = ::write(letGo_[1], "g", 1);
        ::close(letGo_[1]);
        letGo_[1] = -1;
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }

  private:
    int letGo_[2] = {-1, -1};
    pid_t pid_ = 0;
};

struct Waiting {
    bool boxShown = false;
    double realSeconds = 0;
    ui::Millis scriptedTime{0};
};

// This menu on four entries while the other holds the lock, and what its box showed.
struct DeleteWhileLocked {
    MaintScreen m;
    Waiting waiting;
    std::optional<OtherHoldsTheLock> other;

    // d on the line of "Entry 03" and OK; a check of the box the wait brings, after which the
    // other lets the lock go.
    DeleteWhileLocked() {
        m.writeMenuFile(numberedEntries(4));
        m.start();
        other.emplace(m.dos.driveRoot() / "MENU" / "MNUCNF.DAT");
        const auto start = std::chrono::steady_clock::now();
        m.onLine("Entry 03", "d");
        m.screen.key("Enter");
        m.screen.check([this, start] {
            const ui::FormWindow* box = m.toolkit.activeForm();
            waiting.boxShown = box && box->name().find(menu::kFileInUse) != std::string::npos;
            waiting.realSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            waiting.scriptedTime = m.toolkit.now();
            other->letGo();
        });
    }
};

TEST(LockWait, TheBoxShowsWithinASecondAndEscWritesNothing) {
    DeleteWhileLocked d;
    d.m.screen.key("Esc");
    d.m.run();
    EXPECT_TRUE(d.waiting.boxShown);
    EXPECT_LT(d.waiting.realSeconds, 1.0);
    EXPECT_LT(d.waiting.scriptedTime, ui::Millis(1000));
    EXPECT_EQ(d.m.menuFile(), numberedEntries(4));
    EXPECT_EQ(d.m.list().itemCount(), 4);
}

TEST(LockWait, TheCommandGoesOnByItselfOnceTheLockIsFree) {
    DeleteWhileLocked d;
    d.m.screen.wait(ui::Millis(300)); // the box asks for the lock again meanwhile
    d.m.run();
    EXPECT_TRUE(d.waiting.boxShown);
    EXPECT_EQ(d.m.menuFile().size(), 4u * 150);
    EXPECT_EQ(d.m.menuFile().find("Entry 03"), std::string::npos);
    EXPECT_EQ(d.m.list().itemCount(), 3);
}

} // namespace
} // namespace maint::testing
