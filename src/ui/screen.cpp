#include "ui/screen.h"

#include <algorithm>

namespace ui {

namespace box_chars {
// Code page 850 line-drawing bytes.
constexpr std::uint8_t kSingle[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr std::uint8_t kDouble[] = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
} // namespace box_chars

Rect Rect::intersect(const Rect& o) const {
    const int left = std::max(x, o.x), top = std::max(y, o.y);
    const int right = std::min(x + width, o.x + o.width);
    const int bottom = std::min(y + height, o.y + o.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Canvas::Canvas(ScreenBuffer& screen)
    : screen_(&screen), origin_{0, 0}, clip_{0, 0, kScreenWidth, kScreenHeight} {}

Canvas::Canvas(ScreenBuffer& screen, Point origin, Rect clip)
    : screen_(&screen), origin_(origin),
      clip_(clip.intersect({0, 0, kScreenWidth, kScreenHeight})) {}

Canvas Canvas::sub(Rect area) const {
    const Point o{origin_.x + area.x, origin_.y + area.y};
    return Canvas(*screen_, o, clip_.intersect({o.x, o.y, area.width, area.height}));
}

void Canvas::put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
    const Point p{origin_.x + x, origin_.y + y};
    if (clip_.contains(p))
        screen_->at(p.x, p.y) = {ch, attr};
}

void Canvas::text(int x, int y, std::string_view cp850, std::uint8_t attr) {
    for (std::size_t i = 0; i < cp850.size(); ++i)
        put(x + static_cast<int>(i), y, static_cast<std::uint8_t>(cp850[i]), attr);
}

void Canvas::fill(Rect area, std::uint8_t ch, std::uint8_t attr) {
    const Rect r =
        clip_.intersect({origin_.x + area.x, origin_.y + area.y, area.width, area.height});
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            screen_->at(x, y) = {ch, attr};
}

void Canvas::paint(Rect area, std::uint8_t attr) {
    const Rect r =
        clip_.intersect({origin_.x + area.x, origin_.y + area.y, area.width, area.height});
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            screen_->at(x, y).attr = attr;
}

void Canvas::box(Rect area, std::uint8_t attr, bool doubleLine) {
    if (area.width < 2 || area.height < 2)
        return;
    const std::uint8_t* c = doubleLine ? box_chars::kDouble : box_chars::kSingle;
    const int right = area.x + area.width - 1, bottom = area.y + area.height - 1;
    for (int x = area.x + 1; x < right; ++x) {
        put(x, area.y, c[4], attr);
        put(x, bottom, c[4], attr);
    }
    for (int y = area.y + 1; y < bottom; ++y) {
        put(area.x, y, c[5], attr);
        put(right, y, c[5], attr);
    }
    put(area.x, area.y, c[0], attr);
    put(right, area.y, c[1], attr);
    put(area.x, bottom, c[2], attr);
    put(right, bottom, c[3], attr);
}

} // namespace ui
