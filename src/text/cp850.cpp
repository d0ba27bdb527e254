#include "text/cp850.h"

#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace text {
namespace {

constexpr std::array<char32_t, 256> kUnicode = {
#include "text/cp850_table.inc"
};

constexpr std::pair<std::uint8_t, std::uint8_t> kCapitals[] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
    {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
    {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
    {0x97, 0xEB}, {0x98, 0x59}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0},
    {0xA3, 0xE9}, {0xA4, 0xA5}, {0xA6, 0x41}, {0xA7, 0x4F}, {0xC6, 0xC7}, {0xE4, 0xE5},
    {0xE7, 0xE8}, {0xEC, 0xED},
};

constexpr std::array<std::uint8_t, 256> makeUpperTable() {
    std::array<std::uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<std::uint8_t>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
    for (auto [lower, upper] : kCapitals)
        table[lower] = upper;
    return table;
}

using Inverse = std::vector<std::pair<char32_t, std::uint8_t>>;

// The inverse of kUnicode, sorted by code point for binary search. Where a glyph repeats, the
// printable byte (0x20 and above) is the one kept.
Inverse makeInverse() {
    Inverse inverse;
    for (int b = 255; b >= 0; --b)
        inverse.emplace_back(kUnicode[b], static_cast<std::uint8_t>(b));
    std::stable_sort(inverse.begin(), inverse.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    inverse.erase(std::unique(inverse.begin(), inverse.end(),
                              [](const auto& x, const auto& y) { return x.first == y.first; }),
                  inverse.end());
    return inverse;
}
const Inverse kInverse = makeInverse();

} // namespace

char32_t toUnicode(std::uint8_t byte) {
    return kUnicode[byte];
}

std::optional<std::uint8_t> fromUnicode(char32_t character) {
    const auto it = std::lower_bound(kInverse.begin(), kInverse.end(),
                                     std::pair<char32_t, std::uint8_t>{character, 0});
    if (it == kInverse.end() || it->first != character)
        return std::nullopt;
    return it->second;
}

std::string toUtf8(std::string_view cp850) {
    std::string out;
    out.reserve(cp850.size() * 2);
    for (char c : cp850)
        appendUtf8(out, toUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::optional<std::string> fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto character = firstUtf8Character(utf8);
        if (character.kind != Utf8Character::Kind::Character)
            return std::nullopt;
        utf8.remove_prefix(character.length);
        // The controls have no place in code page 850's table; only their glyphs do.
        const auto byte = fromUnicode(character.value);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

constexpr std::array<std::uint8_t, 256> kUpperCaseBytes = makeUpperTable();

std::uint8_t upperCase(std::uint8_t byte) {
    return kUpperCaseBytes[byte];
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(upperCase(static_cast<std::uint8_t>(c)));
    return out;
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int x = upperCase(static_cast<std::uint8_t>(a[i]));
        const int y = upperCase(static_cast<std::uint8_t>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace text
