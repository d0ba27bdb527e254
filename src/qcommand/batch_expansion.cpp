#include "qcommand/batch_expansion.h"

#include "qcommand/host_text.h"
#include "text/cp850.h"

namespace dos::qcommand {

std::optional<std::string> expandBatchLine(std::string_view line, const BatchFile& batchFile,
                                           const EnvironmentLookup& environment) {
    std::string expanded;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i++];
        if (c != '%') {
            expanded += c;
            continue;
        }
        if (i == line.size())
            break; // a last % alone
        const char next = line[i];
        if (next == '%') {
            expanded += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            expanded += batchFile.parameter(next - '0');
            ++i;
        } else {
            const auto end = line.find('%', i);
            if (end == std::string_view::npos)
                continue; // dropped, and the rest read on as it is
            if (const auto value = environment(line.substr(i, end - i))) {
                const auto dosValue = fromHostText(*value);
                if (!dosValue)
                    return std::nullopt;
                expanded += *dosValue;
            }
            i = end + 1;
        }
    }
    return expanded;
}

std::optional<std::string_view> environmentValue(const std::vector<std::string>& environment,
                                                 std::string_view name) {
    std::optional<std::string_view> ignoringCase;
    for (const std::string_view entry : environment) {
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto entryName = entry.substr(0, equals);
        if (entryName == name)
            return entry.substr(equals + 1);
        if (!ignoringCase && text::compareIgnoringCase(entryName, name) == 0)
            ignoringCase = entry.substr(equals + 1);
    }
    return ignoringCase;
}

} // namespace dos::qcommand
