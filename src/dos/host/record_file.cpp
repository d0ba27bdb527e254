#include "dos/host/record_file.h"

#include "text/run_time_error.h"

#include <algorithm>
#include <limits>

namespace dos::host {
namespace {

constexpr std::size_t kReadAhead = 64 * 1024;

} // namespace

RecordFile::RecordFile(FileDescriptor file, int recordLength, bool writable)
    : file_(std::move(file)), recordLength_(static_cast<std::size_t>(recordLength)),
      writable_(writable), length_(file_.length()), buffer_(std::max(kReadAhead, recordLength_)) {}

std::int64_t RecordFile::offsetOf(std::int32_t recordNo, std::size_t size,
                                  std::size_t records) const {
    if (recordNo <= 0 ||
        static_cast<std::int64_t>(recordNo) - 1 + static_cast<std::int64_t>(records) >
            std::numeric_limits<std::int32_t>::max())
        throw text::RunTimeError(text::ErrorCode::BadRecordNumber);
    if (records == 0 || size != recordLength_ * records)
        throw text::RunTimeError(text::ErrorCode::IllegalFunctionCall);
    return static_cast<std::int64_t>(recordNo - 1) * static_cast<std::int64_t>(recordLength_);
}

void RecordFile::fillBuffer(std::int64_t offset, bool backwards) {
    // Paging backwards keeps the records before this one, forwards those after it.
    const auto room = static_cast<std::int64_t>(buffer_.size());
    const auto start =
        backwards ? std::max<std::int64_t>(0, offset + std::int64_t(recordLength_) - room) : offset;
    bufferedBytes_ = 0;
    bufferedBytes_ = file_.readAt(start, buffer_);
    bufferStart_ = start;
}

void RecordFile::read(std::int32_t recordNo, std::span<std::uint8_t> into) {
    const auto offset = offsetOf(recordNo, into.size());
    const auto end = offset + static_cast<std::int64_t>(recordLength_);
    const auto bufferEnd = bufferStart_ + static_cast<std::int64_t>(bufferedBytes_);
    if (offset < bufferStart_ || end > bufferEnd)
        fillBuffer(offset, recordNo < lastRecord_);
    const auto available =
        std::clamp<std::int64_t>(bufferStart_ + static_cast<std::int64_t>(bufferedBytes_) - offset,
                                 0, static_cast<std::int64_t>(recordLength_));
    const auto from = buffer_.begin() + (offset - bufferStart_);
    const auto copied = std::copy(from, from + available, into.begin());
    std::fill(copied, into.end(), std::uint8_t{0});
    endOfFile_ = available < static_cast<std::int64_t>(recordLength_);
    lastRecord_ = recordNo;
}

void RecordFile::readNext(std::span<std::uint8_t> into) {
    read(lastRecord_ + 1, into);
}

std::int32_t RecordFile::readRecords(std::int32_t first, std::span<std::uint8_t> into) {
    const std::size_t records = into.size() / recordLength_;
    const auto offset = offsetOf(first, into.size(), records);
    const std::size_t got = file_.readAt(offset, into);
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.end(), std::uint8_t{0});
    endOfFile_ = got < into.size();
    lastRecord_ = first + static_cast<std::int32_t>(records) - 1;
    return static_cast<std::int32_t>(got / recordLength_);
}

void RecordFile::refresh() {
    bufferedBytes_ = 0;
    length_ = file_.length();
}

void RecordFile::write(std::int32_t recordNo, std::span<const std::uint8_t> from) {
    writeBlock(recordNo, from, 1);
}

// A file written in blocks is a file being copied, flushed once it is whole (the purge's
// work file): each block goes to the disk while the next is made.
void RecordFile::writeRecords(std::int32_t first, std::span<const std::uint8_t> from) {
    writeBlock(first, from, from.size() / recordLength_);
    file_.startWriteBack(offsetOf(first, from.size(), from.size() / recordLength_), from.size());
}

void RecordFile::writeBlock(std::int32_t first, std::span<const std::uint8_t> from,
                            std::size_t records) {
    const auto offset = offsetOf(first, from.size(), records);
    if (!writable_)
        throw text::RunTimeError(text::ErrorCode::PermissionDenied);
    try {
        file_.writeAllAt(offset, from, length_);
    } catch (...) {
        bufferedBytes_ = 0; // the repair may not have restored every byte the buffer shows
        throw;
    }
    const auto end = offset + static_cast<std::int64_t>(from.size());
    length_ = std::max(length_, end);
    const auto overlapStart = std::max(offset, bufferStart_);
    const auto overlapEnd = std::min(end, bufferStart_ + static_cast<std::int64_t>(bufferedBytes_));
    if (overlapStart < overlapEnd)
        std::copy(from.begin() + (overlapStart - offset), from.begin() + (overlapEnd - offset),
                  buffer_.begin() + (overlapStart - bufferStart_));
    endOfFile_ = false;
    lastRecord_ = first + static_cast<std::int32_t>(records) - 1;
}

} // namespace dos::host
