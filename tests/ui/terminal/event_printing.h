#pragma once

#include "ui/event.h"

#include <ostream>

// Readable failure messages for the events the back end delivers.
namespace ui {

inline void PrintTo(const KeyEvent& k, std::ostream* os) {
    *os << "key " << k.code << " shift " << k.shift << (k.typed ? " typed" : "");
}

inline void PrintTo(const MouseEvent& m, std::ostream* os) {
    constexpr const char* kKinds[] = {"press", "release", "drag", "wheel up", "wheel down"};
    *os << "mouse " << kKinds[static_cast<int>(m.kind)] << " at " << m.x << "," << m.y << " button "
        << m.button;
}

} // namespace ui
