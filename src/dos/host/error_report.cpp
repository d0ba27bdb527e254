#include "dos/host/error_report.h"

#include "dos/host/single_keys.h"
#include "text/cp850.h"
#include "text/utf8.h"

#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace dos::host {
namespace {

// One key from a terminal, with no echo and no line editing.
void readOneKey(int fd) {
    const SingleKeys keys(fd);
    takeKey(fd);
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
    // The file's host path and the host's message come from outside.
    if (const auto detail = hostDetail(error); !detail.empty())
        out << '\n' << text::shownOnTerminal(detail);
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
