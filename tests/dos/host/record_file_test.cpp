#include "dos/testing/test_dos.h"
#include "support/error_of.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace dos::host {
namespace {

using testing::TestDos;
using text::ErrorCode;
using text::testing::errorOf;

constexpr int kLength = 10;
using Record = std::array<std::uint8_t, kLength>;

Record recordOf(std::string_view text) {
    Record record{};
    std::copy(text.begin(), text.end(), record.begin());
    return record;
}

std::string textOf(const Record& record) {
    return {record.begin(), record.end()};
}

class RecordFileTest : public ::testing::Test {
  protected:
    void open(std::string_view contents) {
        dos.writeFile("DATA.DAT", contents);
        dos.openRandom(1, "DATA.DAT", kLength);
    }
    std::string read(std::int32_t n) {
        Record record{};
        dos.getRecord(1, n, record);
        return textOf(record);
    }
    std::string readNext() {
        Record record{};
        dos.getNextRecord(1, record);
        return textOf(record);
    }
    void write(std::int32_t n, std::string_view text) { dos.putRecord(1, n, recordOf(text)); }
    std::string onDisk() { return dos.readFile("DATA.DAT"); }

    TestDos dos;
};

TEST_F(RecordFileTest, OpeningCreatesAMissingFileEmpty) {
    dos.openRandom(1, "NEW.DAT", kLength);
    EXPECT_EQ(dos.length(1), 0);
    EXPECT_EQ(dos.readFile("NEW.DAT"), "");
}

TEST_F(RecordFileTest, RecordsAreNumberedFromOne) {
    open("aaaaaaaaaabbbbbbbbbbcccccccccc");
    EXPECT_EQ(read(2), "bbbbbbbbbb");
    EXPECT_EQ(read(1), "aaaaaaaaaa");
    write(3, "CCCCCCCCCC");
    write(4, "dddddddddd");
    EXPECT_EQ(onDisk(), "aaaaaaaaaabbbbbbbbbbCCCCCCCCCCdddddddddd");
    EXPECT_EQ(dos.length(1), 40);
}

TEST_F(RecordFileTest, ReadNextFollowsTheLastReadOrWritten) {
    open("1111111111222222222233333333334444444444");
    EXPECT_EQ(readNext(), "1111111111") << "record 1 when none was read";
    EXPECT_EQ(readNext(), "2222222222");
    read(1);
    EXPECT_EQ(readNext(), "2222222222");
    write(3, "xxxxxxxxxx");
    EXPECT_EQ(readNext(), "4444444444");
}

TEST_F(RecordFileTest, AReadPastTheEndFillsNulAndSetsEndOfFile) {
    open("aaaaaaaaaabbbb");
    EXPECT_EQ(read(1), "aaaaaaaaaa");
    EXPECT_FALSE(dos.endOfFile(1));
    EXPECT_EQ(read(2), std::string("bbbb\0\0\0\0\0\0", 10));
    EXPECT_TRUE(dos.endOfFile(1));
    EXPECT_EQ(read(1), "aaaaaaaaaa");
    EXPECT_FALSE(dos.endOfFile(1)) << "cleared by a whole read";
    EXPECT_EQ(read(7), std::string(10, '\0'));
    EXPECT_TRUE(dos.endOfFile(1));
    write(2, "BBBBBBBBBB");
    EXPECT_FALSE(dos.endOfFile(1)) << "cleared by a write";
}

TEST_F(RecordFileTest, RecordZeroAndBelowAreBadRecordNumbers) {
    open("aaaaaaaaaa");
    for (const std::int32_t n : {0, -1}) {
        EXPECT_EQ(errorOf([&] { read(n); }), ErrorCode::BadRecordNumber);
        EXPECT_EQ(errorOf([&] { write(n, "x"); }), ErrorCode::BadRecordNumber);
    }
    EXPECT_EQ(onDisk(), "aaaaaaaaaa");
}

TEST_F(RecordFileTest, ReadsSeeEveryWrite) {
    std::string contents;
    for (char c = 'a'; c <= 'j'; ++c)
        contents += std::string(kLength, c);
    open(contents);
    EXPECT_EQ(read(1), "aaaaaaaaaa"); // the whole file is read ahead now
    write(5, "EEEEEEEEEE");
    write(11, "KKKKKKKKKK");
    EXPECT_EQ(read(5), "EEEEEEEEEE");
    EXPECT_EQ(read(11), "KKKKKKKKKK");
    EXPECT_FALSE(dos.endOfFile(1));
    EXPECT_EQ(read(4), "dddddddddd");
}

// The number of read system calls this process has made.
long readCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "syscr:")
            return value;
    }
    return -1;
}

TEST_F(RecordFileTest, ReadingRecordByRecordDoesNotCallTheHostPerRecord) {
    constexpr int kRecords = 100000;
    open(std::string(std::size_t{kRecords} * kLength, 'r'));
    const long before = readCalls();
    if (before < 0)
        GTEST_SKIP() << "no /proc/self/io";
    Record record{};
    for (int n = 1; n <= kRecords; ++n)
        dos.getNextRecord(1, record);
    EXPECT_FALSE(dos.endOfFile(1));
    EXPECT_LT(readCalls() - before, kRecords / 100);
}

// A file size limit makes the host write part of a record and then fail, as a full disk does.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(RecordFileTest, AShortWriteIsCutBack) {
    open("aaaaaaaaaabbbbbbbbbb");
    {
        const FileSizeLimit limit(25);
        EXPECT_EQ(errorOf([&] { write(3, "cccccccccc"); }), ErrorCode::DiskFull);
    }
    EXPECT_EQ(onDisk(), "aaaaaaaaaabbbbbbbbbb");
    EXPECT_EQ(dos.length(1), 20);
    EXPECT_EQ(read(3), std::string(10, '\0'));
    EXPECT_TRUE(dos.endOfFile(1));
}

TEST_F(RecordFileTest, AShortWriteOverAPartRecordPutsTheOldBytesBack) {
    open("aaaaaaaaaabbbb");
    EXPECT_EQ(read(2), std::string("bbbb\0\0\0\0\0\0", 10));
    {
        const FileSizeLimit limit(17);
        EXPECT_EQ(errorOf([&] { write(2, "BBBBBBBBBB"); }), ErrorCode::DiskFull);
    }
    EXPECT_EQ(onDisk(), "aaaaaaaaaabbbb");
    EXPECT_EQ(read(2), std::string("bbbb\0\0\0\0\0\0", 10)) << "the read-ahead shows the repair";
}

TEST_F(RecordFileTest, AnInjectedWriteFailureIsDiskFullAndChangesNothing) {
    open("aaaaaaaaaa");
    dos.failNth(Operation::Write, 1, ENOSPC);
    EXPECT_EQ(errorOf([&] { write(1, "AAAAAAAAAA"); }), ErrorCode::DiskFull);
    EXPECT_EQ(errorOf([&] { write(2, "bbbbbbbbbb"); }), std::nullopt);
    EXPECT_EQ(onDisk(), "aaaaaaaaaabbbbbbbbbb");
}

TEST_F(RecordFileTest, ARecordOfAnotherLengthIsRefused) {
    open("aaaaaaaaaa");
    std::array<std::uint8_t, kLength + 1> longer{};
    EXPECT_EQ(errorOf([&] { dos.getRecord(1, 1, longer); }), ErrorCode::IllegalFunctionCall);
    EXPECT_EQ(errorOf([&] { dos.openRandom(2, "X.DAT", 0); }), ErrorCode::IllegalFunctionCall);
}

TEST_F(RecordFileTest, ABlockReadReadsWholeRecordsAndSaysHowManyTheFileHeld) {
    open("aaaaaaaaaabbbbbbbbbbccc");
    std::array<std::uint8_t, 3 * kLength> block{};
    EXPECT_EQ(dos.getRecords(1, 1, block), 2);
    EXPECT_EQ(std::string(block.begin(), block.end()),
              "aaaaaaaaaabbbbbbbbbbccc" + std::string(7, '\0'));
    EXPECT_TRUE(dos.endOfFile(1));
    EXPECT_EQ(dos.getRecords(1, 2, std::span(block).first(kLength)), 1);
    EXPECT_FALSE(dos.endOfFile(1)) << "a whole record read";
    EXPECT_EQ(readNext(), std::string("ccc\0\0\0\0\0\0\0", 10)) << "after the block";
    EXPECT_EQ(dos.getRecords(1, 9, block), 0);
    EXPECT_EQ(errorOf([&] { dos.getRecords(1, 0, block); }), ErrorCode::BadRecordNumber);
    EXPECT_EQ(errorOf([&] { dos.getRecords(1, 1, std::span(block).first(5)); }),
              ErrorCode::IllegalFunctionCall);
    dos.failNth(Operation::Read, 1, EIO);
    EXPECT_EQ(errorOf([&] { dos.getRecords(1, 1, block); }), ErrorCode::DeviceIoError);
}

TEST_F(RecordFileTest, ABlockWriteWritesWholeRecordsInOrder) {
    open("aaaaaaaaaabbbbbbbbbb");
    EXPECT_EQ(read(1), "aaaaaaaaaa"); // read ahead: the block must show in later reads
    const std::string block = "BBBBBBBBBBCCCCCCCCCCDDDDDDDDDD";
    const auto bytes = [](std::string_view text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    dos.putRecords(1, 2, bytes(block));
    EXPECT_EQ(onDisk(), "aaaaaaaaaa" + block);
    EXPECT_EQ(read(3), "CCCCCCCCCC");
    dos.putRecords(1, 2, bytes("XXXXXXXXXX"));
    EXPECT_EQ(readNext(), "CCCCCCCCCC") << "after the last record written";
    EXPECT_EQ(errorOf([&] { dos.putRecords(1, 1, bytes("short")); }),
              ErrorCode::IllegalFunctionCall);
    EXPECT_EQ(errorOf([&] { dos.putRecords(1, 1, bytes("")); }), ErrorCode::IllegalFunctionCall);
    EXPECT_EQ(errorOf([&] { dos.putRecords(1, 0, bytes("zzzzzzzzzz")); }),
              ErrorCode::BadRecordNumber);
    dos.failNth(Operation::Write, 1, ENOSPC);
    EXPECT_EQ(errorOf([&] { dos.putRecords(1, 4, bytes(block)); }), ErrorCode::DiskFull);
    EXPECT_EQ(onDisk(), "aaaaaaaaaaXXXXXXXXXXCCCCCCCCCCDDDDDDDDDD");
}

} // namespace
} // namespace dos::host
