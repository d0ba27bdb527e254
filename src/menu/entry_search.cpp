#include "menu/entry_search.h"

#include "menu/list_item.h"
#include "text/cp850.h"

#include <array>
#include <cstdint>

namespace menu {
namespace {

// text::upperCase by byte, held here as a table: a find looks up every byte of every line.
const std::array<char, 256> kUpper = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[static_cast<std::size_t>(b)] =
            static_cast<char>(text::upperCase(static_cast<std::uint8_t>(b)));
    return table;
}();

} // namespace

DescriptionMatch::DescriptionMatch(std::string_view text) : wanted_(text::upperCase(text)) {}

bool DescriptionMatch::operator()(std::string_view listLine) const {
    const std::string_view description = descriptionOf(listLine);
    if (wanted_.size() > description.size())
        return false;
    const auto folded = [&](std::size_t i) {
        return kUpper[static_cast<std::uint8_t>(description[i])];
    };
    // A plain loop: for texts this short it beats the library's searches, which call memchr.
    const std::size_t last = description.size() - wanted_.size();
    for (std::size_t at = 0; at <= last; ++at) {
        std::size_t i = 0;
        while (i < wanted_.size() && folded(at + i) == wanted_[i])
            ++i;
        if (i == wanted_.size())
            return true;
    }
    return false;
}

std::optional<int> findEntry(const ui::ListBox& list, std::string_view text, int from) {
    const DescriptionMatch matches(text);
    if (from < 0 || from >= list.itemCount())
        from = 0;
    // Only the start of each line, up to the end of its description, is read.
    return list.findItem(from, 1 + kDescriptionWidth, matches);
}

} // namespace menu
