#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The numeric value of a text, read as a decimal number from its start.
//
// Only the first 128 characters of the text are looked at. Leading spaces are skipped; then a
// number may be: an optional sign (+ or -), digits, at most one decimal point with more digits,
// and an optional exponent (E, e, D or d, an optional sign, at least one digit). Reading stops
// at the first character that cannot continue the number, so "12abc" is 12, "1.2.3" is 1.2 and
// "1e" is 1 (an exponent marker without digits is not part of the number). A text that does
// not start with a number (after the spaces) has the value 0. A value too large for a double
// reads as an infinity, which every conversion to an integer reports as out of range.
double numericValue(std::string_view text);

// Rounding to the nearest integer, halves to the even neighbour (2.5 -> 2, 9.5 -> 10,
// -2.5 -> -2). A value whose rounded result lies outside the target type gives no value:
// the caller decides what out of range means, nothing wraps.
std::optional<std::int16_t> roundToInt16(double value);
std::optional<std::int32_t> roundToInt32(double value);

// A whole number as text: a leading space when it is 0 or more, a minus sign when negative.
std::string numberText(std::int64_t value);

} // namespace text
