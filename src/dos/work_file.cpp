#include "dos/work_file.h"

namespace dos {

WorkFile::WorkFile(Dos& dos, std::string_view name, int recordLength)
    : dos_(dos), fileNo_(dos.freeFile()) {
    if (recordLength == 0)
        dos_.openOutput(fileNo_, name);
    else
        dos_.openRandomWork(fileNo_, name, recordLength);
}

WorkFile::~WorkFile() {
    if (!open_)
        return;
    // Tidying up after a failure that is on its way already: a second one would only hide it.
    try {
        dos_.close(fileNo_);
    } catch (const RunTimeError&) {
    }
}

void WorkFile::replace(std::string_view name) {
    dos_.replace(fileNo_, name);
    open_ = false;
}

} // namespace dos
