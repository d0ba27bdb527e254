#include "dos/host/bios_data_area.h"

#include "dos/host/host_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <span>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace dos::host {
namespace {

constexpr std::size_t kHead = 0x1A, kTail = 0x1C, kBufferStart = 0x80, kBufferEnd = 0x82;
constexpr std::uint16_t kFirstKey = 0x1E, kPastLastKey = 0x3E;

void putWord(BiosDataArea::Image& image, std::size_t at, std::uint16_t value) {
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The offset in the area of `count` bytes from `address` on, all inside it.
std::int64_t indexOf(std::uint32_t address, std::size_t count = 1) {
    if (address < kBiosDataArea || address - kBiosDataArea + count > kBiosDataAreaSize)
        throw text::RunTimeError(text::ErrorCode::IllegalFunctionCall);
    return address - kBiosDataArea;
}

} // namespace

std::string fileIdentity(int fd) {
    struct statx status {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0)
        raiseHostError(errno);
    std::string identity = std::to_string(::makedev(status.stx_dev_major, status.stx_dev_minor)) +
                           ":" + std::to_string(status.stx_ino);
    if (int generation = 0; ::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0)
        identity += ":g" + std::to_string(generation);
    if (status.stx_mask & STATX_BTIME)
        identity += ":b" + std::to_string(status.stx_btime.tv_sec) + "." +
                    std::to_string(status.stx_btime.tv_nsec);
    return identity;
}

BiosDataArea::BiosDataArea(std::optional<std::string> backingFile,
                           std::optional<std::string> identity)
    : backingFile_(std::move(backingFile)), identity_(std::move(identity)) {
    putWord(memory_, kHead, kFirstKey);
    putWord(memory_, kTail, kFirstKey);
    putWord(memory_, kBufferStart, kFirstKey);
    putWord(memory_, kBufferEnd, kPastLastKey);
}

FileDescriptor& BiosDataArea::backing() {
    if (backing_)
        return *backing_;
    const std::string shown = "the session's BIOS data area " + *backingFile_;
    if (!identity_) {
        backing_.emplace(*backingFile_, O_RDWR | O_CREAT | O_EXCL, 0600, shown); // the user's only
        return *backing_;
    }
    FileDescriptor file(*backingFile_, O_RDWR | O_NOFOLLOW, 0600, shown);
    if (file.status().st_uid != ::geteuid() || fileIdentity(file.fd()) != *identity_)
        refuseAccess("Is not the file the session made; another stands in its place", shown);
    backing_.emplace(std::move(file));
    return *backing_;
}

std::uint8_t BiosDataArea::peek(std::uint32_t address) {
    const auto index = indexOf(address);
    if (!backingFile_)
        return memory_[static_cast<std::size_t>(index)];
    std::uint8_t value = 0; // beyond the end of a short file
    backing().readAt(index, std::span(&value, 1));
    return value;
}

void BiosDataArea::poke(std::uint32_t address, std::span<const std::uint8_t> values) {
    const auto index = indexOf(address, values.size());
    if (!backingFile_) {
        std::copy(values.begin(), values.end(), memory_.begin() + index);
        return;
    }
    auto& file = backing();
    file.writeAllAt(index, values, file.length());
}

void BiosDataArea::lock() {
    if (lockDepth_ == 0 && backingFile_)
        backing().lock();
    ++lockDepth_;
}

void BiosDataArea::unlock() {
    if (lockDepth_ == 0)
        return;
    if (--lockDepth_ == 0 && backingFile_)
        backing().unlock();
}

BiosDataArea::Image BiosDataArea::image() {
    Image image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = peek(kBiosDataArea + static_cast<std::uint32_t>(i));
    return image;
}

} // namespace dos::host
