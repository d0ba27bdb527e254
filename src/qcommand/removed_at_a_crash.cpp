#include "qcommand/removed_at_a_crash.h"

#include "dos/host/remove_if_still_named.h"

#include <array>
#include <climits>
#include <csignal>
#include <cstring>

namespace dos::qcommand {
namespace {

constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

// Signals force one process-wide place on us: the file the crash handler removes, and what
// each crash signal did before.
char crashRemoves[PATH_MAX] = {};
dev_t crashRemovesDevice = 0;
ino_t crashRemovesInode = 0;
std::array<struct sigaction, kCrashSignals.size()> beforeTheHandler{};

void removeAndCrash(int signal) {
    if (crashRemoves[0] != '\0')
        host::removeIfStillNamed(crashRemoves, crashRemovesDevice, crashRemovesInode);
    // The signal, held while this runs, then does what it did before: a fault strikes again as
    // the handler returns, a signal sent is raised again.
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
        if (kCrashSignals[i] == signal)
            ::sigaction(signal, &beforeTheHandler[i], nullptr);
    ::raise(signal);
}

} // namespace

RemovedAtACrash::RemovedAtACrash(const std::string& path, dev_t device, ino_t inode) {
    if (path.size() < sizeof crashRemoves)
        std::memcpy(crashRemoves, path.c_str(), path.size() + 1);
    crashRemovesDevice = device;
    crashRemovesInode = inode;
    struct sigaction action {};
    action.sa_handler = removeAndCrash;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
        ::sigaction(kCrashSignals[i], &action, &beforeTheHandler[i]);
}

RemovedAtACrash::~RemovedAtACrash() {
    crashRemoves[0] = '\0';
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
        ::sigaction(kCrashSignals[i], &beforeTheHandler[i], nullptr);
}

} // namespace dos::qcommand
