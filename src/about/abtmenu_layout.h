#pragma once

#include "ui/layout.h"

#include <string_view>

namespace about {

// The stored layout of the about box Abtmenu.
ui::FormLayout abtmenuLayout();

// The about box's alternating line: the rights notice (its first four characters are
// "Copy", which is how the about box tells which one shows) and the author credit.
inline constexpr std::string_view kRightsNotice = "Copyright (c) Quorvanta Software";
inline constexpr std::string_view kAuthorCredit = "Written by the Quorvanta team";

} // namespace about
