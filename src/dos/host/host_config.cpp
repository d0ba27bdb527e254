#include "dos/host/host_config.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace dos::host {
namespace {

char bootDriveFrom(std::string_view value) {
    const bool letter = !value.empty() && ((value[0] >= 'A' && value[0] <= 'Z') ||
                                           (value[0] >= 'a' && value[0] <= 'z'));
    if (!letter || value.size() > 2 || (value.size() == 2 && value[1] != ':'))
        throw std::invalid_argument("QUORV_BOOT_DRIVE: \"" + std::string(value) +
                                    "\": expected a drive letter");
    return static_cast<char>(value[0] & ~0x20);
}

DriveMap physicalRoots(const DriveMap& drives) {
    DriveMap resolved;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const auto root = drives.root(drive);
        if (!root)
            continue;
        char physical[PATH_MAX];
        const std::string given(*root);
        resolved.map(drive, ::realpath(given.c_str(), physical) ? physical : given);
    }
    return resolved;
}

std::optional<std::string> userMenuDirectoryFrom(std::optional<std::string> dataHome,
                                                 std::optional<std::string> home) {
    if (dataHome && dataHome->front() == '/')
        return *dataHome + "/quorv";
    if (home && home->front() == '/')
        return *home + "/.local/share/quorv";
    return std::nullopt;
}

} // namespace

HostConfig hostConfigFrom(const std::function<std::optional<std::string>(const char*)>& variable) {
    const auto value = [&](const char* name) -> std::optional<std::string> {
        auto text = variable(name);
        if (text && text->empty())
            return std::nullopt;
        return text;
    };
    HostConfig config;
    if (const auto drives = value("QUORV_DRIVES")) {
        config.drives = parseDriveMap(*drives);
    } else {
        if (const auto directory = userMenuDirectoryFrom(value("XDG_DATA_HOME"), value("HOME"))) {
            config.drives.map(kUserMenuDrive, *directory);
            config.hasUserMenuDrive = true;
        }
    }
    if (const auto boot = value("QUORV_BOOT_DRIVE"))
        config.bootDrive = bootDriveFrom(*boot);
    config.comspec = value("COMSPEC");
    config.shell = value("SHELL");
    config.biosDataAreaFile = value(kBiosDataAreaVariable);
    config.biosDataAreaIdentity = value(kBiosDataAreaIdentityVariable);
    return config;
}

HostConfig hostConfigFromEnvironment() {
    auto config = hostConfigFrom([](const char* name) -> std::optional<std::string> {
        const char* text = std::getenv(name);
        if (!text)
            return std::nullopt;
        return std::string(text);
    });
    config.drives = physicalRoots(config.drives);
    return config;
}

} // namespace dos::host
