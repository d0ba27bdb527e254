#pragma once

#include "ui/list_box.h"

#include <array>
#include <cstdint>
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
    // How far the text may move on past a place where it is not, by the upper-cased byte the
    // line has under its last byte there (Horspool's rule): a text that is absent is ruled out
    // of a description in a step or two, not at every byte.
    std::array<std::uint8_t, 256> skip_{};
};

// The first line of the list, from line `from` on and wrapping round to the lines before it,
// whose description holds `text`; none when no line's does. A `from` outside the list starts
// at the first line.
std::optional<int> findEntry(const ui::ListBox& list, std::string_view text, int from);

} // namespace menu
