#include "dos/host/write_back.h"

#include <algorithm>
#include <fcntl.h>
#include <system_error>

namespace dos::host {
namespace {

void startNow(int fd, std::int64_t offset, std::int64_t length) {
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length),
                      SYNC_FILE_RANGE_WRITE);
}

} // namespace

WriteBack::WriteBack(int fd) : fd_(fd) {
    try {
        thread_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
    }
}

WriteBack::~WriteBack() {
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    handed_.notify_one();
    thread_.join();
}

void WriteBack::start(std::int64_t offset, std::size_t length) {
    const auto end = offset + static_cast<std::int64_t>(length);
    if (!thread_.joinable()) {
        startNow(fd_, offset, end - offset);
        return;
    }
    bool nothingHanded = false;
    {
        const std::lock_guard lock(mutex_);
        // Bytes handed while others wait go with them: the runs of a copy follow each other.
        nothingHanded = from_ == to_;
        from_ = nothingHanded ? offset : std::min(from_, offset);
        to_ = nothingHanded ? end : std::max(to_, end);
    }
    if (nothingHanded)
        handed_.notify_one();
}

void WriteBack::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        handed_.wait(lock, [this] { return stopping_ || from_ != to_; });
        if (stopping_)
            return;
        const std::int64_t from = from_, to = to_;
        from_ = to_ = 0;
        lock.unlock();
        startNow(fd_, from, to - from);
        lock.lock();
    }
}

} // namespace dos::host
