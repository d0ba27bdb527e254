#include "ui/window_stack.h"

#include "ui/form_window.h"

#include <algorithm>

namespace ui {

void WindowStack::show(FormWindow& form) {
    const auto at = std::find(windows_.begin(), windows_.end(), &form);
    if (at != windows_.end()) {
        windows_.erase(at);
    } else {
        form.setShown(true);
        form.requestPaint();
    }
    windows_.push_back(&form);
}

void WindowStack::hide(FormWindow& form) {
    const auto at = std::find(windows_.begin(), windows_.end(), &form);
    if (at == windows_.end())
        return;
    // Each cell it covered shows again the window that lies topmost beneath it there: that
    // window is uncovered and must be painted; one that another window still hides is not.
    const Rect gone = form.outerRect().intersect({0, 0, kScreenWidth, kScreenHeight});
    for (int y = gone.y; y < gone.y + gone.height; ++y)
        for (int x = gone.x; x < gone.x + gone.width; ++x)
            for (auto below = at; below != windows_.begin();)
                if ((*--below)->outerRect().contains({x, y})) {
                    (*below)->requestPaint();
                    break;
                }
    windows_.erase(at);
    form.setShown(false);
}

FormWindow* WindowStack::at(Point cell) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->outerRect().contains(cell))
            return *it;
    return nullptr;
}

} // namespace ui
