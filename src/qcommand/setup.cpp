#include "qcommand/setup.h"

#include "dos/host/search_path.h"
#include "qcommand/environment_entries.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace dos::qcommand {
namespace {

std::string nonEmptyOr(std::optional<std::string_view> value, std::string_view otherwise) {
    return std::string(value && !value->empty() ? *value : otherwise);
}

// Only absolute directories: a relative one would be relative to whichever host directory
// the session happens to be in.
std::vector<std::string> absoluteDirectories(std::optional<std::string_view> searchPath) {
    auto directories = host::searchPathDirectories(searchPath.value_or(""));
    std::erase_if(directories, [](const std::string& d) { return !d.starts_with('/'); });
    return directories;
}

} // namespace

Setup setupFrom(std::vector<std::string> environment, std::string_view ownExecutable,
                host::DriveMap drives) {
    Setup setup;
    setup.drives = std::move(drives);
    setup.searchPath = absoluteDirectories(valueOf(environment, "PATH"));
    const auto installed = (std::filesystem::path(ownExecutable).parent_path() / QUORV_MENU_PROGRAM)
                               .lexically_normal();
    setup.menuProgram = nonEmptyOr(valueOf(environment, "QCOMMAND_MENU"), installed.string());
    setup.temporaryDirectory = temporaryDirectoryOf(environment);
    setup.environment = std::move(environment);
    return setup;
}

std::string temporaryDirectoryOf(const std::vector<std::string>& environment) {
    return nonEmptyOr(valueOf(environment, "TMPDIR"), "/tmp");
}

std::optional<std::string_view> biosDataAreaOf(const std::vector<std::string>& environment) {
    return valueOf(environment, kBiosDataAreaVariable);
}

std::vector<std::string> withBiosDataArea(std::vector<std::string> environment,
                                          std::string_view path, std::string_view identity) {
    for (const auto& [name, value] : {std::pair(kBiosDataAreaVariable, path),
                                      std::pair(kBiosDataAreaIdentityVariable, identity)}) {
        const std::string prefix = std::string(name) + "=";
        std::erase_if(environment,
                      [&](const std::string& entry) { return entry.starts_with(prefix); });
        environment.push_back(prefix + std::string(value));
    }
    return environment;
}

} // namespace dos::qcommand
