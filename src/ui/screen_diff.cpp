#include "ui/screen_diff.h"

namespace ui {

std::vector<Span> changedSpans(const ScreenBuffer& previous, const ScreenBuffer& next) {
    std::vector<Span> spans;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth;) {
            if (previous.at(x, y) == next.at(x, y)) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < kScreenWidth && !(previous.at(x, y) == next.at(x, y)))
                ++x;
            spans.push_back({y, first, x - 1});
        }
    }
    return spans;
}

std::vector<Span> wholeScreen() {
    std::vector<Span> spans;
    spans.reserve(kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        spans.push_back({y, 0, kScreenWidth - 1});
    return spans;
}

} // namespace ui
