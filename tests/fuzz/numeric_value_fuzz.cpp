// The numeric value of any text against a reference that is slow and plainly right: the extent
// of the number by a regular expression written from the rules, and the value checked in whole
// numbers to be the double nearest to the decimal the text writes (a tie to the even one), an
// infinity beyond the largest double. The rounding to integers is held to its definition too,
// for that value and for a double of any bit pattern.

#include "fuzz/fuzz_check.h"
#include "text/number.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::require;

// A whole number of any size, in 32-bit words from the least significant.
class Whole {
  public:
    explicit Whole(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32)
            words_.push_back(static_cast<std::uint32_t>(value));
    }
    Whole& multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
        std::uint64_t carry = addend;
        for (auto& word : words_) {
            carry += static_cast<std::uint64_t>(word) * factor;
            word = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            words_.push_back(static_cast<std::uint32_t>(carry));
        trim();
        return *this;
    }
    Whole& timesPowerOf(std::uint32_t base, long long exponent) {
        for (long long i = 0; i < exponent; ++i)
            multiplyAdd(base);
        return *this;
    }
    friend int compare(const Whole& a, const Whole& b) {
        if (a.words_.size() != b.words_.size())
            return a.words_.size() < b.words_.size() ? -1 : 1;
        for (std::size_t i = a.words_.size(); i-- > 0;)
            if (a.words_[i] != b.words_[i])
                return a.words_[i] < b.words_[i] ? -1 : 1;
        return 0;
    }

  private:
    void trim() {
        while (!words_.empty() && words_.back() == 0)
            words_.pop_back();
    }
    std::vector<std::uint32_t> words_;
};

// A decimal as the text writes it: digits x 10^exponent, no leading zero among the digits.
struct Decimal {
    bool negative = false;
    std::string digits; // empty for zero
    long long exponent = 0;
};

// The rules of the header, written out as a regular expression and nothing else.
std::optional<Decimal> referenceNumber(std::string_view text) {
    static const std::regex number(
        R"(^ *([+-]?)(?:([0-9]+)(?:\.([0-9]*))?|\.([0-9]+))(?:[eEdD]([+-]?[0-9]+))?)");
    const std::string looked(text.substr(0, 128));
    std::smatch match;
    if (!std::regex_search(looked, match, number))
        return std::nullopt;
    Decimal decimal;
    decimal.negative = match[1] == "-";
    const std::string fraction = match[3].matched ? match[3].str() : match[4].str();
    decimal.digits = match[2].str() + fraction;
    decimal.digits.erase(0, decimal.digits.find_first_not_of('0'));
    // The exponent written, held within a range far beyond any double's.
    long long written = 0;
    const std::string exponent = match[5].str();
    for (const char c : exponent)
        if (c >= '0' && c <= '9')
            written = std::min(written * 10 + (c - '0'), 1'000'000LL);
    if (!exponent.empty() && exponent[0] == '-')
        written = -written;
    decimal.exponent = written - static_cast<long long>(fraction.size());
    return decimal;
}

// Compares digits x 10^exponent with mantissa x 2^binaryExponent, exactly.
int compareExactly(const Decimal& x, std::uint64_t mantissa, long long binaryExponent) {
    Whole left, right(mantissa);
    for (const char c : x.digits)
        left.multiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    if (x.exponent >= 0)
        left.timesPowerOf(10, x.exponent);
    else
        right.timesPowerOf(10, -x.exponent);
    if (binaryExponent >= 0)
        right.timesPowerOf(2, binaryExponent);
    else
        left.timesPowerOf(2, -binaryExponent);
    return compare(left, right);
}

// Whether `value` is the double nearest to `x`, a tie going to the even one; beyond the
// largest double by half its last place or more, an infinity.
bool isNearest(const Decimal& x, double value) {
    if (std::signbit(value) != x.negative || std::isnan(value))
        return false;
    if (x.digits.empty())
        return value == 0;
    const long long magnitude = static_cast<long long>(x.digits.size()) + x.exponent;
    if (magnitude > 310)
        return std::isinf(value); // above 10^309
    if (magnitude < -324)
        return value == 0; // below 10^-324, less than half the least double
    if (std::isinf(value)) // 2^1024 - 2^970: halfway from the largest double to 2^1024
        return compareExactly(x, (std::uint64_t{1} << 54) - 1, 970) >= 0;

    // |value| = mantissa x 2^exponent, with the neighbours halfway below and above.
    const auto bits = std::bit_cast<std::uint64_t>(std::fabs(value));
    const auto biased = static_cast<long long>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const long long exponent = biased == 0 ? -1074 : biased - 1075;
    const bool even = (mantissa & 1) == 0;
    const int above = compareExactly(x, 2 * mantissa + 1, exponent - 1);
    if (above > 0 || (above == 0 && !even))
        return false;
    if (mantissa == 0)
        return true;
    // Below a power of two the doubles lie twice as close together.
    const int below = fraction == 0 && biased > 1
                          ? compareExactly(x, 4 * mantissa - 1, exponent - 2)
                          : compareExactly(x, 2 * mantissa - 1, exponent - 1);
    return below > 0 || (below == 0 && even);
}

// The nearest integer, a half to the even one, when it lies within Int.
template <typename Int> std::optional<Int> referenceRounding(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double below = std::floor(value);
    const double rest = value - below; // exact
    const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0);
    const double rounded = up ? below + 1 : below;
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(rounded);
}

void checkRounding(double value) {
    require(text::roundToInt16(value) == referenceRounding<std::int16_t>(value), "16-bit rounding");
    require(text::roundToInt32(value) == referenceRounding<std::int32_t>(value), "32-bit rounding");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = text::numericValue(text);
    const auto reference = referenceNumber(text);
    if (reference)
        require(isNearest(*reference, value), "the value is the nearest double to the number");
    else
        require(value == 0 && !std::signbit(value), "a text without a number is 0");
    checkRounding(value);

    if (size >= sizeof(double)) {
        double anyDouble;
        std::memcpy(&anyDouble, data, sizeof anyDouble);
        checkRounding(anyDouble);
    }
    return 0;
}
