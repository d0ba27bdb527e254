#include "qcommand/bios_data_area_file.h"

#include "dos/host/bios_data_area.h"
#include "dos/host/remove_if_still_named.h"
#include "qcommand/keyboard_buffer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace dos::qcommand {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void writeImage(int fd, const BiosImage& image, const std::string& path) {
    const ssize_t written = pwrite(fd, image.data(), image.size(), 0);
    if (written == static_cast<ssize_t>(image.size()))
        return;
    if (written >= 0)
        errno = EIO;
    fail("cannot write the BIOS data area " + path);
}

// The lock the programs of the session take while they write the area ("interrupts
// disabled"), held across reading and moving the head.
class AreaLocked {
  public:
    explicit AreaLocked(int fd) : fd_(fd) {
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR)
                fail("cannot lock the BIOS data area");
        }
    }
    ~AreaLocked() { ::flock(fd_, LOCK_UN); }
    AreaLocked(const AreaLocked&) = delete;
    AreaLocked& operator=(const AreaLocked&) = delete;

  private:
    int fd_;
};

} // namespace

BiosDataAreaFile::BiosDataAreaFile(std::string_view directory) {
    std::string name = std::string(directory) + "/qcommand-bda-XXXXXX";
    std::vector<char> writable(name.begin(), name.end());
    writable.push_back('\0');
    fd_ = mkostemp(writable.data(), O_CLOEXEC); // created 0600
    if (fd_ < 0)
        fail("cannot create a BIOS data area in " + std::string(directory));
    path_ = writable.data();
    try {
        struct stat status {};
        if (::fstat(fd_, &status) != 0)
            fail("cannot look at the BIOS data area " + path_);
        device_ = status.st_dev;
        inode_ = status.st_ino;
        removedAtACrash_.emplace(path_, device_, inode_);
        writeImage(fd_, freshBiosImage(), path_);
    } catch (...) {
        unlink(path_.c_str());
        close(fd_);
        throw;
    }
}

BiosDataAreaFile::~BiosDataAreaFile() {
    if (fd_ < 0)
        return;
    host::removeIfStillNamed(path_.c_str(), device_, inode_);
    close(fd_);
}

void BiosDataAreaFile::release() {
    removedAtACrash_.reset();
    close(fd_);
    fd_ = -1;
}

std::string BiosDataAreaFile::identity() const {
    try {
        return host::fileIdentity(fd_);
    } catch (const text::RunTimeError&) {
        fail("cannot look at the BIOS data area " + path_);
    }
}

std::optional<std::string> BiosDataAreaFile::takeTypedLine() {
    const AreaLocked locked(fd_);
    // A file cut short by someone reads as zeros beyond its end: no buffer, no keys.
    BiosImage image{};
    if (pread(fd_, image.data(), image.size(), 0) < 0)
        fail("cannot read the BIOS data area " + path_);
    auto line = dos::qcommand::takeTypedLine(image);
    if (line)
        writeImage(fd_, image, path_);
    return line;
}

} // namespace dos::qcommand
