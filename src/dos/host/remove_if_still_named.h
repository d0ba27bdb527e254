#pragma once

#include <sys/types.h>

namespace dos::host {

// Whether `path` names the file `device` and `inode` itself, not a link to it.
bool stillNames(const char* path, dev_t device, ino_t inode);

// Removes `path` only while it still names the file `device` and `inode` (an open file's,
// from its fstat): a file or a link that has taken its place is someone else's. Makes only
// system calls that are safe in a signal handler.
void removeIfStillNamed(const char* path, dev_t device, ino_t inode);

} // namespace dos::host
