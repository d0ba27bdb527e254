#include "qcommand/line_files.h"

#include "dos/host/drive_confinement.h"
#include "dos/host/file_descriptor.h"
#include "dos/host/host_error.h"
#include "qcommand/dos_messages.h"
#include "text/cp850.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace dos::qcommand {
namespace {

constexpr const char* kNullDevice = "/dev/null";

bool isNulDevice(std::string_view name) {
    const auto upper = text::upperCase(name);
    return upper == "NUL" || upper == "NUL:";
}

// Opens without waiting (a FIFO), then keeps the file only when it is one a redirection may
// name, and from then on reads and writes it as any file.
LineFile openRedirected(const std::string& hostPath, int flags, bool nullDevice) {
    LineFile file(::open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (file.fd() < 0)
        host::raiseHostError(errno);
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0)
        host::raiseHostError(errno);
    if (!(nullDevice ? S_ISCHR(status.st_mode) : S_ISREG(status.st_mode)))
        throw text::RunTimeError(text::ErrorCode::PathFileAccessError);
    const int statusFlags = ::fcntl(file.fd(), F_GETFL);
    if (statusFlags < 0 || ::fcntl(file.fd(), F_SETFL, statusFlags & ~O_NONBLOCK) != 0)
        host::raiseHostError(errno);
    return file;
}

} // namespace

LineFile::~LineFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

LineFile& LineFile::operator=(LineFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

LineFile openInputFile(std::string_view name, const host::WorkingDirectories& directories,
                       const host::DriveMap& drives) {
    if (isNulDevice(name))
        return openRedirected(kNullDevice, O_RDONLY, true);
    return openRedirected(host::hostPathOfName(name, directories, drives), O_RDONLY, false);
}

LineFile openOutputFile(const OutputRedirection& redirection,
                        const host::WorkingDirectories& directories, const host::DriveMap& drives) {
    const int flags = O_WRONLY | (redirection.append ? O_APPEND : 0);
    if (isNulDevice(redirection.target))
        return openRedirected(kNullDevice, flags, true);
    return openRedirected(host::hostPathToChange(redirection.target, directories, drives,
                                                 host::LastComponent::Followed),
                          flags | O_CREAT | (redirection.append ? 0 : O_TRUNC), false);
}

std::optional<std::string> contentsOfFile(const std::string& hostPath) {
    try {
        const host::FileDescriptor file(hostPath, O_RDONLY);
        std::string contents(static_cast<std::size_t>(file.status().st_size), '\0');
        contents.resize(file.readAt(
            0, std::span(reinterpret_cast<std::uint8_t*>(contents.data()), contents.size())));
        return contents;
    } catch (const text::RunTimeError&) {
        return std::nullopt;
    }
}

LineFile makePipeFile(const std::string& directory) {
    std::string name = directory + "/qcommand-pipe-XXXXXX";
    LineFile file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.fd() < 0)
        host::raiseHostError(errno);
    if (::unlink(name.c_str()) != 0)
        host::raiseHostError(errno);
    return file;
}

int CommandFiles::input() const {
    const auto& file = redirectedInput ? redirectedInput : fromPipe;
    return file ? file->fd() : -1;
}

int CommandFiles::output() const {
    const auto& file = redirectedOutput ? redirectedOutput : toPipe;
    return file ? file->fd() : -1;
}

std::variant<CommandFiles, std::string_view>
openCommandFiles(const Redirections& redirections, std::optional<LineFile> fromPipe, bool toPipe,
                 const host::WorkingDirectories& directories, const host::DriveMap& drives,
                 const std::string& temporaryDirectory) {
    CommandFiles files;
    std::string_view failing = kFileNotFound;
    try {
        if (redirections.input)
            files.redirectedInput = openInputFile(*redirections.input, directories, drives);
        failing = kFileCreationError;
        if (redirections.output)
            files.redirectedOutput = openOutputFile(*redirections.output, directories, drives);
        failing = kPipeFileError;
        if (fromPipe && ::lseek(fromPipe->fd(), 0, SEEK_SET) < 0)
            host::raiseHostError(errno);
        files.fromPipe = std::move(fromPipe);
        if (toPipe)
            files.toPipe = makePipeFile(temporaryDirectory);
    } catch (const text::RunTimeError&) {
        return failing;
    }
    return files;
}

} // namespace dos::qcommand
