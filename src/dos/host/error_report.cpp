#include "dos/host/error_report.h"

#include "text/cp850.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace dos::host {
namespace {

constexpr char kEscape = 0x1B;

// One key from a terminal, with no echo and no line editing; the rest of a key that sends a
// sequence (ESC and more) is taken with it, any key typed after it is left.
void readOneKey(int fd) {
    termios saved{};
    if (::tcgetattr(fd, &saved) != 0)
        return;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &raw) != 0)
        return;
    char key = 0;
    while (::read(fd, &key, 1) < 0 && errno == EINTR) {
    }
    if (key == kEscape) {
        raw.c_cc[VMIN] = 0;
        ::tcsetattr(fd, TCSANOW, &raw);
        char rest[16];
        [[maybe_unused]] const auto ignored = ::read(fd, rest, sizeof rest);
    }
    ::tcsetattr(fd, TCSANOW, &saved);
}

// What failed on the host, as far as the error knows it: "FILE: MESSAGE", either alone, or
// nothing.
std::string hostDetail(const text::RunTimeError& error) {
    std::string detail = error.file();
    if (!error.systemMessage().empty())
        detail.append(detail.empty() ? "" : ": ").append(error.systemMessage());
    return detail;
}

} // namespace

int reportRunTimeError(const text::RunTimeError& error, std::ostream& out,
                       const std::function<void()>& waitForKey) {
    std::string message(text::standardMessage(error.code()));
    if (!error.module().empty())
        message += " in module " + error.module();
    out << text::toUtf8(message) << '\n' << "Press any key to return to system";
    if (const auto detail = hostDetail(error); !detail.empty())
        out << '\n' << detail;
    out << std::flush;
    waitForKey();
    out << '\n' << std::flush;
    return kRunTimeErrorExitCode;
}

int reportRunTimeError(const text::RunTimeError& error) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        if (::isatty(STDIN_FILENO))
            return reportRunTimeError(error, std::cout, [] { readOneKey(STDIN_FILENO); });
        return reportRunTimeError(error, std::cerr, [] {});
    }
    std::ofstream terminal("/dev/tty");
    const int exitCode = reportRunTimeError(error, terminal.is_open() ? terminal : std::cerr,
                                            [tty] { readOneKey(tty); });
    ::close(tty);
    return exitCode;
}

} // namespace dos::host
