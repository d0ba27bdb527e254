#pragma once

#include "dos/host/file_descriptor.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace dos::host {

// A random-access file of fixed-length records, numbered from 1. Reads come from a
// read-ahead buffer, so a file read record by record costs one host read per buffer, not
// one per record; writes go straight to the file and update the buffer.
class RecordFile {
  public:
    // A file the host lets us only read raises "Permission denied" at the first write.
    RecordFile(FileDescriptor file, int recordLength, bool writable);

    void read(std::int32_t recordNo, std::span<std::uint8_t> into);
    void readNext(std::span<std::uint8_t> into);
    // Records `first`, `first` + 1, ... into `into`, a whole number of records, in one read
    // past the read-ahead buffer; how many the file held whole.
    std::int32_t readRecords(std::int32_t first, std::span<std::uint8_t> into);
    void write(std::int32_t recordNo, std::span<const std::uint8_t> from);
    // Records `first`, `first` + 1, ... from `from`, a whole number of records, in one write.
    void writeRecords(std::int32_t first, std::span<const std::uint8_t> from);
    bool endOfFile() const { return endOfFile_; }
    FileDescriptor& file() { return file_; }
    int recordLength() const { return static_cast<int>(recordLength_); }
    // Forgets what it knows of the file's bytes (the read-ahead, the length): another
    // program may have written it meanwhile.
    void refresh();
    // Set on a file a number moved onto, in the place of one another program replaced: the
    // lock that comes next says so, even when the move came at an earlier try that found
    // the new file locked.
    void markMovedOnto() { movedOnto_ = true; }
    // Whether the number moved onto this file since the last call.
    bool takeMovedOnto() { return std::exchange(movedOnto_, false); }

  private:
    // Where record `recordNo` starts; `records` records of `size` bytes in all start there.
    std::int64_t offsetOf(std::int32_t recordNo, std::size_t size, std::size_t records = 1) const;
    void fillBuffer(std::int64_t offset, bool backwards);
    void writeBlock(std::int32_t first, std::span<const std::uint8_t> from, std::size_t records);

    FileDescriptor file_;
    std::size_t recordLength_;
    bool writable_;
    std::int64_t length_; // kept up to date by the writes: what a failed write is cut back to
    std::int32_t lastRecord_ = 0;
    bool endOfFile_ = false;
    std::vector<std::uint8_t> buffer_;
    std::int64_t bufferStart_ = 0;
    std::size_t bufferedBytes_ = 0;
    bool movedOnto_ = false;
};

} // namespace dos::host
