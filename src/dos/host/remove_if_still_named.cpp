#include "dos/host/remove_if_still_named.h"

#include <sys/stat.h>
#include <unistd.h>

namespace dos::host {

bool stillNames(const char* path, dev_t device, ino_t inode) {
    struct stat named {};
    return ::lstat(path, &named) == 0 && named.st_dev == device && named.st_ino == inode;
}

void removeIfStillNamed(const char* path, dev_t device, ino_t inode) {
    if (stillNames(path, device, inode))
        ::unlink(path);
}

} // namespace dos::host
