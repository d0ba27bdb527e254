#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

// The value of the first of the "NAME=value" entries (as environ holds them) whose name
// `nameMatches` takes; none when none is.
template <typename NameMatches>
std::optional<std::string_view> valueWhere(const std::vector<std::string>& environment,
                                           NameMatches nameMatches) {
    for (const std::string_view entry : environment) {
        const auto equals = entry.find('=');
        if (equals != std::string_view::npos && nameMatches(entry.substr(0, equals)))
            return entry.substr(equals + 1);
    }
    return std::nullopt;
}

// The value of the entry of exactly that name.
inline std::optional<std::string_view> valueOf(const std::vector<std::string>& environment,
                                               std::string_view name) {
    return valueWhere(environment,
                      [name](std::string_view entryName) { return entryName == name; });
}

} // namespace dos::qcommand
