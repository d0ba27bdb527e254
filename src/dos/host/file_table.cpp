#include "dos/host/file_table.h"

#include <exception>

namespace dos::host {
namespace {

FileDescriptor& descriptorOf(OpenFile& file) {
    return std::visit([](auto& open) -> FileDescriptor& { return open.file(); }, file);
}

} // namespace

std::unique_ptr<OpenFile>& FileTable::slot(int fileNo) {
    if (fileNo < 1 || fileNo > kHighestFileNo)
        throw text::RunTimeError(text::ErrorCode::BadFileNameOrNumber);
    return files_[static_cast<std::size_t>(fileNo - 1)];
}

const std::unique_ptr<OpenFile>& FileTable::slot(int fileNo) const {
    if (fileNo < 1 || fileNo > kHighestFileNo)
        throw text::RunTimeError(text::ErrorCode::BadFileNameOrNumber);
    return files_[static_cast<std::size_t>(fileNo - 1)];
}

int FileTable::freeFile() const {
    for (int fileNo = 1; fileNo <= kHighestFileNo; ++fileNo) {
        if (!slot(fileNo))
            return fileNo;
    }
    throw text::RunTimeError(text::ErrorCode::TooManyFiles);
}

void FileTable::checkFree(int fileNo) const {
    if (slot(fileNo))
        throw text::RunTimeError(text::ErrorCode::FileAlreadyOpen);
}

void FileTable::add(int fileNo, OpenFile file) {
    checkFree(fileNo);
    slot(fileNo) = std::make_unique<OpenFile>(std::move(file));
}

void FileTable::reopen(int fileNo, OpenFile file) {
    descriptor(fileNo); // "Bad file name or number" for a number not in use
    slot(fileNo) = std::make_unique<OpenFile>(std::move(file));
}

FileDescriptor& FileTable::descriptor(int fileNo) {
    auto& file = slot(fileNo);
    if (!file)
        throw text::RunTimeError(text::ErrorCode::BadFileNameOrNumber);
    return descriptorOf(*file);
}

bool FileTable::holds(dev_t device, ino_t inode, bool evenLocked) const {
    for (const auto& file : files_) {
        if (!file)
            continue;
        const FileDescriptor& open = descriptorOf(*file);
        if (open.device() == device && open.inode() == inode && (evenLocked || !open.locked()))
            return true;
    }
    return false;
}

void FileTable::close(int fileNo) {
    const auto file = std::move(slot(fileNo));
    if (file)
        descriptorOf(*file).close();
}

void FileTable::closeAll() {
    std::exception_ptr firstError;
    for (int fileNo = 1; fileNo <= kHighestFileNo; ++fileNo) {
        if (!slot(fileNo))
            continue;
        try {
            close(fileNo);
        } catch (const text::RunTimeError&) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

} // namespace dos::host
