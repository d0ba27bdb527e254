#include "qcommand/setup.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace dos::qcommand {
namespace {

constexpr std::string_view kBiosDataAreaVariable = "QUORV_BDA";

std::optional<std::string_view> valueOf(const std::vector<std::string>& environment,
                                        std::string_view name) {
    for (const std::string_view entry : environment) {
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return entry.substr(name.size() + 1);
    }
    return std::nullopt;
}

std::string nonEmptyOr(std::optional<std::string_view> value, std::string_view otherwise) {
    return std::string(value && !value->empty() ? *value : otherwise);
}

std::vector<std::string> absoluteDirectories(std::string_view searchPath) {
    std::vector<std::string> directories;
    while (!searchPath.empty()) {
        const auto end = searchPath.find(':');
        const auto directory = searchPath.substr(0, end);
        if (directory.starts_with('/'))
            directories.emplace_back(directory);
        searchPath =
            end == std::string_view::npos ? std::string_view{} : searchPath.substr(end + 1);
    }
    return directories;
}

} // namespace

Setup setupFrom(std::vector<std::string> environment, std::string_view ownExecutable,
                host::DriveMap drives) {
    Setup setup;
    setup.drives = std::move(drives);
    setup.searchPath = absoluteDirectories(valueOf(environment, "PATH").value_or(""));
    const auto besideMe = std::filesystem::path(ownExecutable).parent_path() / "quorv";
    setup.menuProgram = nonEmptyOr(valueOf(environment, "QCOMMAND_MENU"), besideMe.string());
    setup.temporaryDirectory = nonEmptyOr(valueOf(environment, "TMPDIR"), "/tmp");
    setup.environment = std::move(environment);
    return setup;
}

std::vector<std::string> withBiosDataArea(std::vector<std::string> environment,
                                          std::string_view path) {
    const std::string prefix = std::string(kBiosDataAreaVariable) + "=";
    std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(prefix); });
    environment.push_back(prefix + std::string(path));
    return environment;
}

} // namespace dos::qcommand
