#include "text/number.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace text {
namespace {

constexpr std::size_t kMostCharactersRead = 128;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the longest prefix of `s` that is a number by the rules in the header.
std::size_t numberLength(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        return i - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t mantissaDigits = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return 0;
    const std::size_t beforeExponent = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits() == 0)
            i = beforeExponent;
    }
    return i;
}

template <typename Int> std::optional<Int> roundTo(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint follows the current rounding mode; the system's rule is the IEEE default.
    const int savedMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(savedMode);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

double numericValue(std::string_view text) {
    std::string_view looked = text.substr(0, kMostCharactersRead);
    const auto start = looked.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0.0;
    looked.remove_prefix(start);
    std::string number(looked.substr(0, numberLength(looked)));
    if (number.empty())
        return 0.0;
    for (char& c : number)
        if (c == 'd' || c == 'D')
            c = 'e';
    return std::strtod(number.c_str(), nullptr);
}

std::optional<std::int16_t> roundToInt16(double value) {
    return roundTo<std::int16_t>(value);
}
std::optional<std::int32_t> roundToInt32(double value) {
    return roundTo<std::int32_t>(value);
}

std::string numberText(std::int64_t value) {
    std::string text = std::to_string(value);
    if (value >= 0)
        text.insert(text.begin(), ' ');
    return text;
}

} // namespace text
