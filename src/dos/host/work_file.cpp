#include "dos/host/work_file.h"

#include "dos/host/host_error.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos::host {
namespace {

using text::ErrorCode;
using text::RunTimeError;

constexpr int kFreshNamesTried = 100;

// Six letters and digits nobody can foresee, so that no name can be planted in advance.
std::string freshSuffix() {
    static constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::array<unsigned char, 6> random{};
    if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
        raiseHostError(errno);
    std::string suffix = ".";
    for (const unsigned char byte : random)
        suffix += kAlphabet[byte % kAlphabet.size()];
    return suffix;
}

// Hands what the host holds of an open file or directory to the disk. A file system that
// cannot flush a directory (EINVAL) keeps its entries as well as it can.
void flushToDisk(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINVAL)
            return;
        if (errno != EINTR)
            raiseHostError(errno);
    }
}

void flushDirectoryOf(const std::string& hostPath) {
    const auto directory = std::filesystem::path(hostPath).parent_path();
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        raiseHostError(errno);
    try {
        flushToDisk(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

// What the new file takes over from what stands at the name, once that is known to be one
// it may replace: its permission bits, and its owner when it is a file.
struct Replacing {
    std::optional<mode_t> bits;
    std::optional<std::pair<uid_t, gid_t>> owner;
};

Replacing whatStandsAt(const std::string& hostPath) {
    struct stat name {};
    if (::lstat(hostPath.c_str(), &name) != 0) {
        if (errno == ENOENT)
            return {};
        raiseHostError(errno);
    }
    if (S_ISDIR(name.st_mode))
        raiseHostError(EISDIR);
    if (S_ISLNK(name.st_mode)) {
        // The link goes; the new file allows what the file it named allowed, no more.
        struct stat named {};
        if (::stat(hostPath.c_str(), &named) == 0 && S_ISREG(named.st_mode))
            return {named.st_mode & 0777, std::nullopt};
        return {};
    }
    if (!S_ISREG(name.st_mode))
        refuseAccess("Is a FIFO, a socket or a device, which is not replaced");
    if ((name.st_mode & S_IWUSR) == 0)
        refuseAccess("Is read-only");
    return {name.st_mode & 07777, std::pair(name.st_uid, name.st_gid)};
}

} // namespace

FileDescriptor createWorkFile(const std::string& hostPath, const std::string& shown) {
    std::string candidate = hostPath;
    for (int tried = 0;; ++tried) {
        try {
            FileDescriptor work(candidate, O_RDWR | O_CREAT | O_EXCL, FileDescriptor::kNewFileMode,
                                shown);
            work.removeWhenClosed();
            return work;
        } catch (const RunTimeError& e) {
            if (e.code() != ErrorCode::FileAlreadyExists || tried == kFreshNamesTried)
                throw;
        }
        candidate = hostPath + freshSuffix();
    }
}

void putInPlace(FileDescriptor& work, const std::string& hostPath, std::optional<mode_t> mode) {
    // A work file made at the name itself replaces nothing, whatever bits the umask gave it.
    const Replacing replacing = work.isAt(hostPath) ? Replacing{} : whatStandsAt(hostPath);
    if (!mode)
        mode = replacing.bits;
    if (mode && ::fchmod(work.fd(), *mode) != 0)
        raiseHostError(errno);
    // The owner too, where the host lets this process give a file away.
    if (replacing.owner) {
        [[maybe_unused]] const int owned =
            ::fchown(work.fd(), replacing.owner->first, replacing.owner->second);
    }
    flushToDisk(work.fd());
    if (::rename(work.hostPath().c_str(), hostPath.c_str()) != 0)
        raiseHostError(errno);
    work.movedTo(hostPath);
    flushDirectoryOf(hostPath);
}

} // namespace dos::host
