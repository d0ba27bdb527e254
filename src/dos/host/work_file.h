#pragma once

#include "dos/host/file_descriptor.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace dos::host {

// How every file the program writes comes to be: written whole as a work file, then put in
// the place of the file it stands for by replacing the name.

// A new work file, open for reading and writing, in the directory of `hostPath`: made by this
// call alone (O_CREAT | O_EXCL, which never follows a link), at `hostPath` itself when nothing
// stands there, else under a fresh name beside it ("BATCHRUN.$$$.k3Xq9Z"), so that whatever
// stands at the name (a link, a FIFO, a directory, a leftover, a user's own file) is neither
// written nor removed. It is removed again when it is closed without being put in place.
FileDescriptor createWorkFile(const std::string& hostPath, const std::string& shown);

// Puts the finished work file in the place of `hostPath` for good, in one step: its bytes reach
// the disk, it takes the permission bits `mode` (none: those of the file the name stands for,
// or a new file's), and it is renamed over the name, whose directory is then flushed. The
// name itself is replaced: a symbolic link standing there gives way to the new plain file and
// its target keeps its bytes; a hard link's other names keep the old file. A directory, a
// FIFO, a socket or a device at the name, or a read-only file (the owner's write bit clear,
// as DOS marks it, whoever asks), is refused with "Path/File access error"; the work file
// itself, made at the name where nothing stood, replaces nothing and is refused nothing,
// whatever bits the umask gave it. After a failure or a kill at any point, the name holds the
// old file or the whole new one.
void putInPlace(FileDescriptor& work, const std::string& hostPath, std::optional<mode_t> mode);

} // namespace dos::host
