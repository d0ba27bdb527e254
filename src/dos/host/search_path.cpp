#include "dos/host/search_path.h"

#include <cstdlib>

namespace dos::host {

std::vector<std::string> searchPathDirectories(std::optional<std::string_view> pathValue) {
    std::string_view rest = pathValue.value_or("/bin:/usr/bin");
    std::vector<std::string> directories;
    for (;;) {
        const auto end = rest.find(':');
        const auto directory = rest.substr(0, end);
        directories.emplace_back(directory.empty() ? "." : directory);
        if (end == std::string_view::npos)
            return directories;
        rest.remove_prefix(end + 1);
    }
}

std::vector<std::string> searchPathOfThisProcess() {
    const char* value = std::getenv("PATH");
    return searchPathDirectories(value ? std::optional<std::string_view>(value) : std::nullopt);
}

} // namespace dos::host
