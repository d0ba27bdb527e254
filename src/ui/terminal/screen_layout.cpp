#include "ui/terminal/screen_layout.h"

#include "ui/screen.h"

#include <algorithm>

namespace ui::terminal {

ScreenLayout layoutFor(int columns, int rows) {
    if (columns >= kMinimumColumns && rows >= kMinimumRows)
        return {std::min(rows, kScreenHeight), {}};
    std::string note = "Quorvanta needs a terminal of at least " + std::to_string(kMinimumColumns) +
                       " x " + std::to_string(kMinimumRows) + " (this one is " +
                       std::to_string(columns) + " x " + std::to_string(rows) + ")";
    note.resize(std::min<std::size_t>(note.size(), std::max(columns, 0)));
    return {0, note};
}

} // namespace ui::terminal
