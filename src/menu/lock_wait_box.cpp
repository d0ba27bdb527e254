#include "menu/lock_wait_box.h"

#include <chrono>
#include <thread>

namespace menu {
namespace {
constexpr auto kQuietWait = std::chrono::milliseconds(250);
constexpr auto kQuietPoll = std::chrono::milliseconds(10);
constexpr int kBoxPollMs = 100;
} // namespace

bool LockWaitBox::wait(const std::function<bool()>& tryLock) {
    const auto until = std::chrono::steady_clock::now() + kQuietWait;
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kQuietPoll);
        if (tryLock())
            return true;
    }
    return toolkit_.waitBox(kFileInUse, tryLock, kBoxPollMs);
}

void unlessGivenUp(const std::function<void()>& command) {
    try {
        command();
    } catch (const store::LockGivenUp&) {
        // the command stops where it waited, before its first write
    }
}

} // namespace menu
