#pragma once

#include "ui/screen.h"

#include <cstdint>

namespace ui {

// The colours of menu bars and drop-downs, the same on every form: black on light grey, the
// access keys in bright white, disabled commands in dark grey, and the highlight inverted.
struct MenuPalette {
    std::uint8_t normal = attribute(LightGrey, Black);
    std::uint8_t accessKey = attribute(LightGrey, BrightWhite);
    std::uint8_t disabled = attribute(LightGrey, DarkGrey);
    std::uint8_t highlight = attribute(Black, LightGrey);
    std::uint8_t highlightAccessKey = attribute(Black, BrightWhite);
    std::uint8_t shadow = attribute(Black, DarkGrey);
};

inline constexpr MenuPalette kMenuPalette{};

// The colours of one title or command: its caption and its access key.
struct EntryColours {
    std::uint8_t caption;
    std::uint8_t accessKey;
};
constexpr EntryColours entryColours(const MenuPalette& palette, bool highlighted, bool enabled) {
    if (highlighted)
        return {palette.highlight, palette.highlightAccessKey};
    if (enabled)
        return {palette.normal, palette.accessKey};
    return {palette.disabled, palette.disabled};
}

} // namespace ui
