#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

// The directories a program name is looked for in, in order, read from a PATH value as a
// shell reads it: the entries between colons, an empty entry standing for the current
// directory "."; no PATH at all stands for the host's default, "/bin:/usr/bin".
std::vector<std::string> searchPathDirectories(std::optional<std::string_view> pathValue);
// The directories of this process's own PATH.
std::vector<std::string> searchPathOfThisProcess();

// What `lookIn` finds in the first directory where it finds anything, trying them in order:
// the one walk along a search path.
template <class LookIn>
auto searchAlong(const std::vector<std::string>& directories, LookIn lookIn)
    -> decltype(lookIn(directories.front())) {
    for (const std::string& directory : directories)
        if (auto found = lookIn(directory))
            return found;
    return {};
}

} // namespace dos::host
