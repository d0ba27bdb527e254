#pragma once

#include "ui/layout.h"

#include <string_view>

namespace ui::layouts {

// The stored layouts of the system's forms, each a table of its own.
FormLayout menuwin(); // the main menu window
FormLayout confOpt(); // the maintenance window
FormLayout edit();    // the start-up file editor
FormLayout abtmenu(); // the about box

// The about box's alternating line: the rights notice (its first four characters are
// "Copy", which is how the about box tells which one shows) and the author credit.
inline constexpr std::string_view kAboutRightsNotice = "Copyright (c) Quorvanta Software";
inline constexpr std::string_view kAboutAuthorCredit = "Written by the Quorvanta team";

} // namespace ui::layouts
