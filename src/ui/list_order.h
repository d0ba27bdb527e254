#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ui {

// The order of a sorted list, text::compareIgnoringCase's: the texts upper-cased through the
// code page 850 table, compared byte by byte, then by length. Below 0, 0 or above as a sorts
// before, with or after b.
int listOrder(std::string_view a, std::string_view b);

// Where an item's text lies in the buffer that holds a list's text.
struct TextSpan {
    std::size_t offset, length;
};

// An item added to a sorted list, waiting to be sorted in: where its text lies, and its
// first sixteen bytes folded as two numbers, taken while the text is at hand, on which most
// comparisons end.
struct RunItem {
    std::uint64_t first, second;
    TextSpan span;
};
RunItem runItem(std::string_view item, TextSpan span);

// Puts a run of items in the order they take when added one by one to an empty sorted list,
// each before the first item not below it: ascending and, of equal items, the one added later
// first. `text` holds their text, where an item added later lies further on.
void sortRun(std::vector<RunItem>& run, std::string_view text);

} // namespace ui
