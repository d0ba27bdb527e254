#include "dos/host/dos_path.h"

#include "dos/host/host_error.h"
#include "text/cp850.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace dos::host {

using text::ErrorCode;
using text::RunTimeError;

namespace {

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upperDrive(char c) {
    return static_cast<char>(text::upperCase(static_cast<std::uint8_t>(c)));
}

std::size_t driveIndex(char drive) {
    if (!isDriveLetter(drive))
        throw RunTimeError(ErrorCode::BadFileName);
    return static_cast<std::size_t>(upperDrive(drive) - 'A');
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isAllowedInName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20)
        return false;
    switch (c) {
    case '"':
    case '*':
    case '?':
    case '<':
    case '>':
    case '|':
    case ':':
        return false;
    default:
        return true;
    }
}

void addComponent(std::vector<std::string>& components, std::string_view name) {
    if (name.empty() || name == ".")
        return;
    if (name == "..") {
        if (!components.empty())
            components.pop_back();
        return;
    }
    for (const char c : name) {
        if (!isAllowedInName(c))
            throw RunTimeError(ErrorCode::BadFileName);
    }
    components.emplace_back(name);
}

[[noreturn]] void raiseForDirectory(int errnoValue) {
    // The directory itself is what is missing here, not a file in it.
    if (errnoValue == ENOENT)
        throw RunTimeError(ErrorCode::PathNotFound);
    raiseHostError(errnoValue);
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

std::string joined(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.back() != '/')
        path += '/';
    path += name;
    return path;
}

} // namespace

bool isDirectory(const std::string& hostPath) {
    struct stat status {};
    return ::stat(hostPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

HostDirectory::HostDirectory(std::string hostPath) : path_(std::move(hostPath)) {
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(path_.c_str()));
    if (!dir)
        raiseForDirectory(errno);
    for (errno = 0; const dirent* entry = ::readdir(dir.get()); errno = 0) {
        const std::string_view hostName = entry->d_name;
        if (hostName == "." || hostName == "..")
            continue;
        if (auto dosName = text::fromUtf8(hostName))
            entries_.push_back({std::string(hostName), std::move(*dosName)});
    }
    if (errno != 0)
        raiseForDirectory(errno);
}

std::string HostDirectory::pathOf(const Entry& entry) const {
    return joined(path_, entry.hostName);
}

std::optional<std::string> HostDirectory::find(std::string_view dosName,
                                               bool directoriesOnly) const {
    const Entry* firstInByteOrder = nullptr;
    for (const Entry& entry : entries_) {
        if (text::compareIgnoringCase(entry.dosName, dosName) != 0)
            continue;
        if (directoriesOnly && !isDirectory(pathOf(entry)))
            continue;
        if (entry.dosName == dosName)
            return pathOf(entry);
        if (!firstInByteOrder || entry.hostName < firstInByteOrder->hostName)
            firstInByteOrder = &entry;
    }
    if (!firstInByteOrder)
        return std::nullopt;
    return pathOf(*firstInByteOrder);
}

std::string DosPath::text() const {
    std::string result{drive, ':', '\\'};
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            result += '\\';
        result += components[i];
    }
    return result;
}

WorkingDirectories::WorkingDirectories(const DosPath& current) {
    for (std::size_t i = 0; i < directories_.size(); ++i)
        directories_[i].drive = static_cast<char>('A' + i);
    changeDirectory(current);
    changeDrive(current.drive);
}

const DosPath& WorkingDirectories::of(char drive) const {
    return directories_[driveIndex(drive)];
}

void WorkingDirectories::changeDirectory(const DosPath& directory) {
    auto& kept = directories_[driveIndex(directory.drive)];
    kept.components = directory.components;
}

void WorkingDirectories::changeDrive(char drive) {
    driveIndex(drive);
    currentDrive_ = upperDrive(drive);
}

DosPath canonicalise(std::string_view name, const WorkingDirectories& directories) {
    if (name.empty())
        throw RunTimeError(ErrorCode::BadFileName);
    char drive = directories.currentDrive();
    if (name.size() >= 2 && name[1] == ':') {
        if (!isDriveLetter(name[0]))
            throw RunTimeError(ErrorCode::BadFileName);
        drive = upperDrive(name[0]);
        name.remove_prefix(2);
    }
    DosPath path{drive, {}};
    if (name.empty() || !isSeparator(name.front()))
        path.components = directories.of(drive).components;
    while (!name.empty()) {
        std::size_t end = 0;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        addComponent(path.components, name.substr(0, end));
        name.remove_prefix(end < name.size() ? end + 1 : end);
    }
    return path;
}

std::string hostPathOf(const DosPath& path, const DriveMap& drives) {
    const auto root = drives.root(path.drive);
    if (!root)
        throw RunTimeError(ErrorCode::PathNotFound);
    std::string hostPath(*root);
    for (std::size_t i = 0; i < path.components.size(); ++i) {
        const bool last = i + 1 == path.components.size();
        const auto& component = path.components[i];
        if (auto found = HostDirectory(hostPath).find(component, !last))
            hostPath = std::move(*found);
        else if (last)
            hostPath = joined(hostPath, text::toUtf8(component));
        else
            throw RunTimeError(ErrorCode::PathNotFound);
    }
    if (path.components.empty() && !isDirectory(hostPath))
        throw RunTimeError(ErrorCode::PathNotFound);
    return hostPath;
}

std::string hostPathOfName(std::string_view name, const WorkingDirectories& directories,
                           const DriveMap& drives) {
    return hostPathOf(canonicalise(name, directories), drives);
}

DosPath dosDirectoryOf(std::string_view hostDirectory, const DriveMap& drives) {
    std::optional<char> best;
    std::size_t bestLength = 0;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const auto root = drives.root(drive);
        if (!root)
            continue;
        const bool inside =
            *root == "/" || hostDirectory == *root ||
            (hostDirectory.starts_with(*root) && hostDirectory[root->size()] == '/');
        if (inside && (!best || root->size() > bestLength)) {
            best = drive;
            bestLength = root->size();
        }
    }
    if (!best || hostDirectory.empty() || hostDirectory.front() != '/')
        throw RunTimeError(ErrorCode::PathNotFound);
    DosPath path{*best, {}};
    auto rest = hostDirectory.substr(*drives.root(*best) == "/" ? 0 : bestLength);
    while (!rest.empty()) {
        const auto end = rest.find('/');
        const auto hostName = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (hostName.empty() || hostName == ".")
            continue;
        const auto dosName = text::fromUtf8(hostName);
        if (!dosName || hostName == "..")
            throw RunTimeError(ErrorCode::PathNotFound);
        path.components.push_back(*dosName);
    }
    return path;
}

DosPath currentDosDirectory(const DriveMap& drives) {
    std::string buffer(256, '\0');
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            raiseForDirectory(errno);
        buffer.resize(buffer.size() * 2);
    }
    return dosDirectoryOf(buffer.c_str(), drives);
}

} // namespace dos::host
