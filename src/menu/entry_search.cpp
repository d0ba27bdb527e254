#include "menu/entry_search.h"

#include "menu/list_item.h"
#include "text/cp850.h"

#include <cstdint>

namespace menu {

DescriptionMatch::DescriptionMatch(std::string_view text) : wanted_(text::upperCase(text)) {
    // A text longer than a description is held by none, and needs no skips.
    if (wanted_.empty() || wanted_.size() > kDescriptionWidth)
        return;
    const std::size_t last = wanted_.size() - 1;
    skip_.fill(static_cast<std::uint8_t>(wanted_.size()));
    for (std::size_t i = 0; i < last; ++i)
        skip_[static_cast<std::uint8_t>(wanted_[i])] = static_cast<std::uint8_t>(last - i);
}

bool DescriptionMatch::operator()(std::string_view listLine) const {
    const std::string_view description = descriptionOf(listLine);
    if (wanted_.size() > description.size())
        return false;
    if (wanted_.empty())
        return true;
    const auto folded = [&](std::size_t i) {
        return text::kUpperCaseBytes[static_cast<std::uint8_t>(description[i])];
    };
    const std::size_t end = wanted_.size() - 1;
    const auto last = static_cast<std::uint8_t>(wanted_[end]);
    for (std::size_t at = 0; at + end < description.size();) {
        const std::uint8_t under = folded(at + end);
        if (under == last) {
            std::size_t i = 0;
            while (i < end && folded(at + i) == static_cast<std::uint8_t>(wanted_[i]))
                ++i;
            if (i == end)
                return true;
        }
        at += skip_[under];
    }
    return false;
}

std::optional<int> findEntry(const ui::ListBox& list, std::string_view text, int from) {
    const DescriptionMatch matches(text);
    if (from < 0 || from >= list.itemCount())
        from = 0;
    // Only the start of each line, up to the end of its description, is read.
    return list.findItem(from, kDescriptionColumn - 1 + kDescriptionWidth, matches);
}

} // namespace menu
