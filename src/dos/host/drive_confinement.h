#pragma once

#include "dos/host/dos_path.h"

#include <string>
#include <string_view>

namespace dos::host {

// What of a host path is followed when it is a symbolic link: a file opened for writing is
// reached through its links, a directory entry deleted or renamed is the link itself.
enum class LastComponent { Followed, Itself };

// Raises "Path/File access error" when a change made through `hostPath` would land outside
// `root`, the host directory of its drive: a directory on the way, or the file itself when
// followed, is a symbolic link whose target lies elsewhere (a dangling link included: the file
// would be created at its target). Links that stay inside the root are followed freely. Where
// the place cannot be told (a missing directory, a loop of links), the host refuses the change
// itself, and so this lets it pass.
void refuseOutsideRoot(const std::string& hostPath, std::string_view root, LastComponent last);

// The host path of a DOS name about to be created, written, deleted or renamed, as
// hostPathOfName gives it, refused as above when the change would land outside its drive.
std::string hostPathToChange(std::string_view name, const WorkingDirectories& directories,
                             const DriveMap& drives, LastComponent last);

} // namespace dos::host
