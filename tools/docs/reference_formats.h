#pragma once

#include <string>
#include <string_view>

namespace docs {

// The tables of app/reference.h as the manual page shows them (roff, for the man macros)
// and as the README shows them (Markdown).
std::string manKeys();
std::string manEnvironment();
std::string markdownKeys();
std::string markdownEnvironment();

// Text for a roff line of its own: backslashes, hyphens and a leading dot or quote made
// literal, `code` in bold.
std::string roff(std::string_view text);

} // namespace docs
