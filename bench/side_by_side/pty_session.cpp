#include "pty_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

void closeOnExec(int fd) {
    if (::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0)
        throw std::runtime_error("cannot keep a pseudo terminal from a program");
}

} // namespace

PtySession::PtySession(const Command& command) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("cannot open a pseudo terminal");
    try {
        closeOnExec(master_);
        closeOnExec(slave);
        const char* name = ::ttyname(slave);
        if (!name)
            throw std::runtime_error("cannot name the pseudo terminal");
        const std::string terminal = name;
        // Room for the arguments of a menu of 100,000 items: the limit is a quarter of the
        // stack, and a program gets this process's limit.
        const rlimit stack{256L << 20, RLIM_INFINITY};
        ::setrlimit(RLIMIT_STACK, &stack);
        Command onTheTerminal = command;
        onTheTerminal.environment.insert(onTheTerminal.environment.begin(), "TERM=xterm-256color");
        started_ = Clock::now();
        pid_ = spawn(onTheTerminal, terminal);
    } catch (...) {
        ::close(slave);
        ::close(master_);
        throw;
    }
    ::close(slave);
}

PtySession::~PtySession() {
    ::close(master_); // the session's hang-up
    for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
        ::usleep(10'000);
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

bool PtySession::readFor(Millis wait) {
    pollfd ready{master_, POLLIN, 0};
    const int n = ::poll(&ready, 1, static_cast<int>(wait.count()) + 1);
    if (n <= 0)
        return false;
    char buffer[65536];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    const auto at = Clock::now();
    output_.append(buffer, static_cast<std::size_t>(got));
    chunks_.push_back({at, output_.size()});
    terminal_.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
}

bool PtySession::readUntil(const std::function<bool()>& done, Millis timeout) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
    while (!done()) {
        if (ended_ || Clock::now() >= deadline)
            return false;
        readFor(Millis{20});
    }
    return true;
}

void PtySession::readUntilQuiet(Millis quiet, Millis timeout) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
    while (!ended_ && Clock::now() < deadline && readFor(quiet)) {
    }
}

void PtySession::type(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool PtySession::shows(std::u32string_view text) const {
    for (int y = 0; y < terminal_.rows(); ++y)
        if (terminal_.text(y).find(text) != std::u32string::npos)
            return true;
    return false;
}

std::optional<Clock::time_point> PtySession::firstShownSince(std::size_t from) const {
    ui::terminal::VirtualTerminal replay(80, 25);
    std::size_t begin = 0;
    for (const Chunk& chunk : chunks_) {
        replay.feed(std::string_view(output_).substr(begin, chunk.end - begin));
        begin = chunk.end;
        if (chunk.end > from && replay.cells() == terminal_.cells())
            return chunk.at;
    }
    return std::nullopt;
}

std::optional<Clock::time_point> PtySession::firstSent(std::string_view bytes) const {
    const auto at = output_.find(bytes);
    if (at == std::string::npos)
        return std::nullopt;
    for (const Chunk& chunk : chunks_)
        if (chunk.end >= at + bytes.size())
            return chunk.at;
    return std::nullopt;
}

} // namespace bench
