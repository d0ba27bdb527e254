#include "dos/host/drive_confinement.h"

#include "text/run_time_error.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace dos::host {
namespace {

constexpr int kMostLinksFollowed = 40; // as many as the host itself follows

std::optional<std::string> realPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

std::optional<std::string> linkTarget(const std::string& path) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) == target.size())
        return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

std::string joined(const std::string& directory, std::string_view name) {
    return (directory == "/" ? "" : directory) + "/" + std::string(name);
}

// Where a change through `path` (absolute) takes place, with every link resolved: the real
// directory of the entry and the entry's name in it.
std::optional<std::string> placeOf(std::string path, LastComponent last) {
    for (int links = 0; links <= kMostLinksFollowed; ++links) {
        const auto slash = path.rfind('/');
        const std::string name = path.substr(slash + 1);
        if (name.empty() || name == "." || name == "..")
            return realPath(path); // a directory, not an entry to follow
        const auto directory = realPath(slash == 0 ? "/" : path.substr(0, slash));
        if (!directory)
            return std::nullopt;
        const std::string place = joined(*directory, name);
        struct stat status {};
        if (last == LastComponent::Itself || ::lstat(place.c_str(), &status) != 0 ||
            !S_ISLNK(status.st_mode))
            return place;
        const auto target = linkTarget(place);
        if (!target || target->empty())
            return std::nullopt;
        path = target->front() == '/' ? *target : joined(*directory, *target);
    }
    return std::nullopt;
}

bool isInside(const std::string& place, const std::string& root) {
    return root == "/" || place == root || (place.starts_with(root) && place[root.size()] == '/');
}

} // namespace

void refuseOutsideRoot(const std::string& hostPath, std::string_view root, LastComponent last) {
    if (root == "/")
        return; // nothing lies outside the host's root
    const auto realRoot = realPath(std::string(root));
    const auto place = placeOf(hostPath, last);
    if (realRoot && place && !isInside(*place, *realRoot))
        throw text::RunTimeError(text::ErrorCode::PathFileAccessError);
}

std::string hostPathToChange(std::string_view name, const WorkingDirectories& directories,
                             const DriveMap& drives, LastComponent last) {
    const auto path = canonicalise(name, directories);
    auto hostPath = hostPathOf(path, drives);
    refuseOutsideRoot(hostPath, *drives.root(path.drive), last);
    return hostPath;
}

} // namespace dos::host
