#include "qcommand/program_finder.h"

#include "dos/host/search_path.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <sys/stat.h>
#include <unistd.h>

namespace dos::qcommand {
namespace {

bool hasExtension(std::string_view name) {
    return name.find('.') != std::string_view::npos;
}

bool isBatchFileName(std::string_view name) {
    return name.size() > 4 && text::upperCase(name.substr(name.size() - 4)) == ".BAT";
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The directory is read once for the name and each of its extensions; a name matches with
// letter case ignored, as on any DOS drive.
std::optional<FoundProgram> findInDirectory(std::string directory, std::string_view name) {
    std::optional<host::HostDirectory> entries;
    try {
        entries.emplace(std::move(directory));
    } catch (const text::RunTimeError&) {
        return std::nullopt; // a directory that is missing or unreadable holds no program
    }
    std::vector<std::string> candidates{std::string(name)};
    if (!hasExtension(name)) {
        for (const char* extension : {".COM", ".EXE", ".BAT"})
            candidates.push_back(std::string(name) + extension);
    }
    for (const auto& candidate : candidates) {
        const auto path = entries->find(candidate);
        if (!path || !isRegularFile(*path))
            continue;
        if (isBatchFileName(candidate))
            return FoundProgram{*path, true};
        if (::access(path->c_str(), X_OK) == 0)
            return FoundProgram{*path, false};
    }
    return std::nullopt;
}

bool namesADirectory(std::string_view name) {
    return name.find_first_of(":\\") != std::string_view::npos;
}

// In the directory the name gives, or the current directory for a bare name.
std::optional<FoundProgram> findWhereNamed(std::string_view name,
                                           const host::WorkingDirectories& directories,
                                           const host::DriveMap& drives) {
    try {
        auto path = host::canonicalise(name, directories);
        if (path.components.empty())
            return std::nullopt;
        const std::string last = std::move(path.components.back());
        path.components.pop_back();
        return findInDirectory(host::hostPathOf(path, drives), last);
    } catch (const text::RunTimeError&) {
        return std::nullopt; // not a file name, or a directory that is not there
    }
}

} // namespace

std::optional<FoundProgram> findProgram(std::string_view name,
                                        const host::WorkingDirectories& directories,
                                        const host::DriveMap& drives,
                                        const std::vector<std::string>& searchPath) {
    if (auto found = findWhereNamed(name, directories, drives))
        return found;
    if (namesADirectory(name))
        return std::nullopt;
    return host::searchAlong(
        searchPath, [&](const std::string& directory) { return findInDirectory(directory, name); });
}

} // namespace dos::qcommand
