#include "qcommand/command_output.h"

#include "dos/host/drive_confinement.h"
#include "dos/host/host_error.h"
#include "text/cp850.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace dos::qcommand {
namespace {

bool isNulDevice(std::string_view name) {
    const auto upper = text::upperCase(name);
    return upper == "NUL" || upper == "NUL:";
}

} // namespace

CommandOutput::CommandOutput(std::ostream& console) : console_(console) {}

CommandOutput::CommandOutput(std::ostream& console, const OutputRedirection& redirection,
                             const host::WorkingDirectories& directories,
                             const host::DriveMap& drives)
    : console_(console) {
    const std::string path = isNulDevice(redirection.target)
                                 ? "/dev/null"
                                 : host::hostPathToChange(redirection.target, directories, drives,
                                                          host::LastComponent::Followed);
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (redirection.append ? O_APPEND : O_TRUNC);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0)
        host::raiseHostError(errno);
}

CommandOutput::~CommandOutput() {
    if (fd_ >= 0)
        ::close(fd_);
}

void CommandOutput::line(std::string_view text) {
    if (fd_ < 0) {
        console_ << text::toUtf8(text) << '\n';
        return;
    }
    std::string bytes = std::string(text) + "\r\n";
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd_, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            host::raiseHostError(written < 0 ? errno : EIO);
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace dos::qcommand
