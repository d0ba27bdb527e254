#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace dos::host {

// Starts the bytes of a file on their way to the disk, without waiting for them, on a thread of
// its own: starting write-back is the kernel's work of laying the file out on the disk, which
// for a file written in long runs costs about a fifth of writing it (12 ms of a 150 MB menu
// file's purge), and the writer need not wait for it. A hint: nothing is reported; without a
// thread to spare, it is started on the writer's.
class WriteBack {
  public:
    explicit WriteBack(int fd);
    // Waits for the write-back being started, if any; what was handed and not yet started is
    // left to the flush that follows.
    ~WriteBack();
    WriteBack(const WriteBack&) = delete;
    WriteBack& operator=(const WriteBack&) = delete;

    // The bytes from `offset` on, `length` of them.
    void start(std::int64_t offset, std::size_t length);

  private:
    void serve();

    int fd_;
    std::mutex mutex_;
    std::condition_variable handed_;
    std::int64_t from_ = 0, to_ = 0; // the bytes handed and not yet started, when not empty
    bool stopping_ = false;
    // Started by the constructor's body, once every member is made; joined by the destructor's.
    std::thread thread_;
};

} // namespace dos::host
