#include "support/pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace ui::terminal {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

PseudoTerminal::PseudoTerminal(int columns, int rows) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ::close(master_);
        fail("grantpt");
    }
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        ::close(master_);
        fail("open pseudo terminal");
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    resize(columns, rows);
}

PseudoTerminal::~PseudoTerminal() {
    ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void PseudoTerminal::type(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail("write to pseudo terminal");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string PseudoTerminal::drain(std::chrono::milliseconds quiet) {
    std::string received;
    pollfd ready{master_, POLLIN, 0};
    while (::poll(&ready, 1, static_cast<int>(quiet.count())) > 0 && (ready.revents & POLLIN)) {
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
}

void PseudoTerminal::resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (::ioctl(master_, TIOCSWINSZ, &size) != 0)
        fail("TIOCSWINSZ");
}

void PseudoTerminal::hangUp() {
    ::close(master_);
    master_ = -1;
}

} // namespace ui::terminal
