#include "dos/host/drive_map.h"

#include <filesystem>
#include <stdexcept>

namespace dos::host {
namespace {

std::optional<int> driveIndex(char letter) {
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    return std::nullopt;
}

std::string normalisedRoot(std::string_view hostRoot) {
    std::string root = std::filesystem::path(hostRoot).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

[[noreturn]] void malformed(std::string_view entry, std::string_view why) {
    throw std::invalid_argument("QUORV_DRIVES: \"" + std::string(entry) +
                                "\": " + std::string(why));
}

} // namespace

DriveMap DriveMap::hostRootAsC() {
    DriveMap drives;
    drives.map('C', "/");
    return drives;
}

void DriveMap::map(char letter, std::string_view hostRoot) {
    const auto index = driveIndex(letter);
    if (!index)
        throw std::invalid_argument("a drive is a letter from A to Z");
    if (hostRoot.empty() || hostRoot.front() != '/')
        throw std::invalid_argument("a drive's directory must be an absolute host path");
    roots_[*index] = normalisedRoot(hostRoot);
}

std::optional<std::string_view> DriveMap::root(char letter) const {
    const auto index = driveIndex(letter);
    if (!index || !roots_[*index])
        return std::nullopt;
    return *roots_[*index];
}

DriveMap parseDriveMap(std::string_view text) {
    const auto whole = text;
    DriveMap drives;
    bool any = false;
    while (!text.empty()) {
        const auto end = text.find(';');
        const auto entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (entry.empty())
            continue;
        if (entry.size() < 2 || entry[1] != '=')
            malformed(entry, "expected a drive letter, \"=\" and a host directory");
        if (drives.root(entry[0]))
            malformed(entry, "the drive is given twice");
        try {
            drives.map(entry[0], entry.substr(2));
        } catch (const std::invalid_argument& e) {
            malformed(entry, e.what());
        }
        any = true;
    }
    if (!any)
        malformed(whole, "no drive is given");
    return drives;
}

} // namespace dos::host
