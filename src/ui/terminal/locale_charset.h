#pragma once

#include "ui/terminal/glyph_table.h"

#include <string_view>

namespace ui::terminal {

// The characters of the user's locale, as LC_ALL, LC_CTYPE and LANG name it: UTF-8 or not.
// The program's own locale stays as it is (the C locale the rules of text are written for).
// A locale the system lacks is judged by its name, and so is one whose name says UTF-8.
Charset charsetOfLocale();

// By the character set in a locale's name ("en_GB.UTF-8", "de_DE.utf8@euro"); none named,
// as in "C" or "POSIX", is not UTF-8.
Charset charsetOfLocaleName(std::string_view name);

} // namespace ui::terminal
