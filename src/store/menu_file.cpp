#include "store/menu_file.h"

namespace store {

MenuFile::MenuFile(dos::Dos& dos, MenuRecord& buffer) : dos_(dos), buffer_(buffer) {}

void MenuFile::open() {
    if (directory_.empty())
        directory_ = dos_.currentDirectory();
    fileNo_ = dos_.freeFile();
    dos_.openRandom(fileNo_, pathOf(kMenuFileName), kRecordLength);
}

std::string MenuFile::pathOf(std::string_view fileName) const {
    return directory_ + "\\" + std::string(fileName);
}

std::int32_t MenuFile::count() {
    return recordCount(dos_.length(fileNo_));
}

void MenuFile::read(std::int32_t n) {
    dos_.getRecord(fileNo_, n, buffer_.bytes());
}

void MenuFile::readNext() {
    dos_.getNextRecord(fileNo_, buffer_.bytes());
}

std::int32_t MenuFile::readRecords(std::int32_t first, std::span<std::uint8_t> block) {
    return dos_.getRecords(fileNo_, first, block);
}

bool MenuFile::endOfFile() {
    return dos_.endOfFile(fileNo_);
}

void MenuFile::write(std::int32_t n) {
    dos_.putRecord(fileNo_, n, buffer_.bytes());
}

void MenuFile::lock() {
    dos_.lock(fileNo_);
}

void MenuFile::unlock() {
    dos_.unlock(fileNo_);
}

void MenuFile::close() {
    dos_.close(fileNo_);
}

} // namespace store
