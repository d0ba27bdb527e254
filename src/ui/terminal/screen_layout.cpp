#include "ui/terminal/screen_layout.h"

#include "ui/screen.h"

#include <algorithm>

namespace ui::terminal {

ScreenLayout layoutFor(int columns, int rows) {
    if (columns >= kMinimumColumns && rows >= kMinimumRows)
        return {std::min(rows, kScreenHeight), {}};
    const std::string needed =
        std::to_string(kMinimumColumns) + " x " + std::to_string(kMinimumRows);
    const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
    std::string note =
        "Quorvanta needs a terminal of at least " + needed + " (this one is " + size + ")";
    if (note.size() > static_cast<std::size_t>(columns)) // keep the sizes in sight
        note = "Quorvanta needs " + needed + " (now " + size + ")";
    note.resize(std::min<std::size_t>(note.size(), std::max(columns, 0)));
    return {0, note};
}

} // namespace ui::terminal
