#include "qcommand/command_output.h"

#include "dos/host/host_error.h"
#include "text/cp850.h"

#include <cerrno>
#include <unistd.h>

namespace dos::qcommand {

void CommandOutput::text(std::string_view text) {
    if (fd_ < 0) {
        console_ << text::toUtf8(text) << std::flush;
        return;
    }
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            host::raiseHostError(written < 0 ? errno : EIO);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void CommandOutput::line(std::string_view text) {
    if (fd_ < 0) {
        console_ << text::toUtf8(text) << '\n';
        return;
    }
    this->text(std::string(text) + "\r\n");
}

} // namespace dos::qcommand
