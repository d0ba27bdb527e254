#pragma once

#include "dos/host/record_file.h"
#include "dos/host/text_files.h"
#include "text/run_time_error.h"

#include <array>
#include <memory>
#include <variant>

namespace dos::host {

using OpenFile = std::variant<RecordFile, OutputFile, InputFile>;

// The file numbers 1 to 255 and what is open under each.
class FileTable {
  public:
    static constexpr int kHighestFileNo = 255;

    // The lowest free number; "Too many files" when all are taken.
    int freeFile() const;
    // Takes a free number; "Bad file name or number" outside 1 to 255, "File already open"
    // for a number in use. Checked before the file is opened, so a refused number opens
    // nothing.
    void checkFree(int fileNo) const;
    void add(int fileNo, OpenFile file);
    // Puts `file` under a number in use in the place of the file open there, which is closed.
    void reopen(int fileNo, OpenFile file);
    // The file open under the number in the wanted mode: "Bad file name or number" when
    // none is, "Bad file mode" when it is open in another mode.
    template <typename Mode> Mode& get(int fileNo);
    FileDescriptor& descriptor(int fileNo);
    // Whether a host file (device and inode) is open under any number; with `evenLocked`
    // false, under a number that holds no lock on it.
    bool holds(dev_t device, ino_t inode, bool evenLocked = true) const;
    // Takes the file out of the table, then closes it: the number is free even when the
    // close reports an error. A number with no file open is left as it is, as CLOSE does.
    void close(int fileNo);
    // Closes every file; the first error is raised after all are closed.
    void closeAll();

  private:
    std::unique_ptr<OpenFile>& slot(int fileNo);
    const std::unique_ptr<OpenFile>& slot(int fileNo) const;

    std::array<std::unique_ptr<OpenFile>, kHighestFileNo> files_;
};

template <typename Mode> Mode& FileTable::get(int fileNo) {
    auto& file = slot(fileNo);
    if (!file)
        throw text::RunTimeError(text::ErrorCode::BadFileNameOrNumber);
    if (auto* mode = std::get_if<Mode>(file.get()))
        return *mode;
    throw text::RunTimeError(text::ErrorCode::BadFileMode);
}

} // namespace dos::host
