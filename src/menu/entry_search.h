#pragma once

#include "ui/list_box.h"

#include <optional>
#include <string>
#include <string_view>

namespace menu {

// Whether a main-list line's description holds a text, letter case ignored by the code page
// 850 rule (text::upperCase): "édit" is found in "Text ÉDITOR".
class DescriptionMatch {
  public:
    explicit DescriptionMatch(std::string_view text);
    bool operator()(std::string_view listLine) const;

  private:
    std::string wanted_; // upper-cased
};

// The first line of the list, from line `from` on and wrapping round to the lines before it,
// whose description holds `text`; none when no line's does. A `from` outside the list starts
// at the first line.
std::optional<int> findEntry(const ui::ListBox& list, std::string_view text, int from);

} // namespace menu
