#include "store/menu_file.h"

namespace store {

MenuFile::MenuFile(dos::Dos& dos, MenuRecord& buffer) : dos_(dos), buffer_(buffer) {}

void MenuFile::open() {
    if (directory_.empty())
        directory_ = dos_.currentDirectory();
    fileNo_ = dos_.freeFile();
    dos_.openRandom(fileNo_, pathOf(kMenuFileName), kRecordLength);
    ++generation_;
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
    if (lockDepth_ > 0) {
        ++lockDepth_;
        return;
    }
    std::optional<dos::Dos::LockTaken> taken;
    const auto tryLock = [&] {
        taken = dos_.tryLock(fileNo_);
        return taken.has_value();
    };
    if (!tryLock()) {
        if (lockWait_ == nullptr)
            taken = dos_.lock(fileNo_);
        else if (!lockWait_->wait(tryLock))
            throw LockGivenUp();
    }
    lockDepth_ = 1;
    if (*taken == dos::Dos::LockTaken::OnNewFile)
        ++generation_;
}

void MenuFile::unlock() {
    if (lockDepth_ == 0 || --lockDepth_ > 0)
        return;
    dos_.unlock(fileNo_);
}

void MenuFile::close() {
    lockDepth_ = 0;
    dos_.close(fileNo_);
}

} // namespace store
