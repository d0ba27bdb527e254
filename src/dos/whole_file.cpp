#include "dos/whole_file.h"

#include "dos/work_file.h"

namespace dos {

std::string readWholeFile(Dos& dos, std::string_view name) {
    const int fileNo = dos.freeFile();
    std::string bytes;
    try {
        dos.openInput(fileNo, name);
        bytes = dos.input(fileNo, dos.length(fileNo));
    } catch (const RunTimeError&) {
        // Tidying up after a failure that is reported already: a second failure here would
        // only hide the first.
        try {
            dos.close(fileNo);
        } catch (const RunTimeError&) {
        }
        throw;
    }
    dos.close(fileNo);
    return bytes;
}

void writeWholeFile(Dos& dos, std::string_view name, std::string_view workFile,
                    std::string_view text) {
    WorkFile work(dos, workFile);
    dos.printLine(work.fileNo(), text);
    work.replace(name);
}

} // namespace dos
