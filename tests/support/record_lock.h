#pragma once

#include "dos/host/file_descriptor.h"

#include <fcntl.h>

namespace support {

// A record file's lock taken as another program takes it, on an open file of its own (`fd`)
// and the one byte the host layer locks: true once it holds it. With `wait`, waits while
// another holds it; without, false at once.
inline bool otherTakesTheRecordLock(int fd, bool wait) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = dos::host::FileDescriptor::kRecordLockOffset;
    range.l_len = 1;
    return ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) == 0;
}

} // namespace support
