#include "qcommand/batch_expansion.h"

#include "qcommand/environment_entries.h"
#include "qcommand/host_text.h"
#include "text/cp850.h"

namespace dos::qcommand {
namespace {

// DOS names its variables in capitals: a name typed in another case stands for them too.
std::optional<std::string_view> environmentValue(const std::vector<std::string>& environment,
                                                 std::string_view name) {
    if (const auto exact = valueOf(environment, name))
        return exact;
    return valueWhere(environment, [name](std::string_view entryName) {
        return text::compareIgnoringCase(entryName, name) == 0;
    });
}

} // namespace

std::optional<std::string> expandBatchLine(std::string_view line, const BatchFile& batchFile,
                                           const std::vector<std::string>& environment) {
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
            if (const auto value = environmentValue(environment, line.substr(i, end - i))) {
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

} // namespace dos::qcommand
