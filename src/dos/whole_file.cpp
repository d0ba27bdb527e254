#include "dos/whole_file.h"

namespace dos {
namespace {

// Tidying up after a failure that is reported already: a second failure here would only
// hide the first.
void closeAfterFailure(Dos& dos, int fileNo) {
    try {
        dos.close(fileNo);
    } catch (const RunTimeError&) {
    }
}

void removeAfterFailure(Dos& dos, std::string_view name) {
    try {
        if (dos.normalFileExists(name))
            dos.kill(name);
    } catch (const RunTimeError&) {
    }
}

} // namespace

std::string readWholeFile(Dos& dos, std::string_view name) {
    const int fileNo = dos.freeFile();
    std::string bytes;
    try {
        dos.openInput(fileNo, name);
        bytes = dos.input(fileNo, dos.length(fileNo));
    } catch (const RunTimeError&) {
        closeAfterFailure(dos, fileNo);
        throw;
    }
    dos.close(fileNo);
    return bytes;
}

void writeWholeFile(Dos& dos, std::string_view name, std::string_view workFile,
                    std::string_view text) {
    const int fileNo = dos.freeFile();
    try {
        dos.openOutput(fileNo, workFile);
        dos.printLine(fileNo, text);
        dos.close(fileNo);
        dos.replace(workFile, name);
    } catch (const RunTimeError&) {
        closeAfterFailure(dos, fileNo);
        removeAfterFailure(dos, workFile);
        throw;
    }
}

} // namespace dos
