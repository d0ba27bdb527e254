#pragma once

#include "ui/event.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ui {

// The key event a person makes by pressing the named key: "a", "A", "!", "Enter", "Esc",
// "Tab", "Backspace", "Space", "PgUp", "PgDn", "Home", "End", "Left", "Right", "Up", "Down",
// "Ins", "Del", "F1" to "F12", each optionally after "Shift+", "Ctrl+" and "Alt+" in any
// order ("Alt+3", "Shift+Tab", "Ctrl+Home"). Names of keys are matched ignoring letter case;
// a single character is the character itself. None for a name that is no key.
std::optional<KeyEvent> parseKeyName(std::string_view name);

// The key event of typing one code page 850 character: the character, typed, with Shift for
// a capital letter (a terminal cannot tell how any other character was typed).
KeyEvent typedKey(std::uint8_t ch);

} // namespace ui
