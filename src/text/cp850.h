#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Code page 850, the code page of every text the system holds: record fields, file contents,
// captions and typed keys are all strings of these bytes.

char32_t toUnicode(std::uint8_t byte);
// The byte that shows the character, or none when code page 850 has no such character.
std::optional<std::uint8_t> fromUnicode(char32_t character);

// Every byte has a character, so turning a text into UTF-8 cannot fail.
std::string toUtf8(std::string_view cp850);
// None when the UTF-8 is malformed or holds a character code page 850 lacks: such input is
// reported, never turned into some other byte.
std::optional<std::string> fromUtf8(std::string_view utf8);

// Upper-casing by the system's table: a to z and the accented letters of code page 850 that
// have a capital; every other byte is unchanged.
std::uint8_t upperCase(std::uint8_t byte);
std::string upperCase(std::string_view text);
// upperCase of every byte, for the loops that look up every byte of many texts (a sort, a
// find).
extern const std::array<std::uint8_t, 256> kUpperCaseBytes;

// Byte-wise unsigned comparison of the upper-cased texts, then by length: the order of a
// sorted list, in which letter case is ignored. (Case-sensitive comparison is std::string's
// own, which already compares bytes unsigned and then by length.)
int compareIgnoringCase(std::string_view a, std::string_view b);

} // namespace text
