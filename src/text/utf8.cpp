#include "text/utf8.h"

#include <algorithm>
#include <cstdint>

namespace text {

Utf8Character firstUtf8Character(std::string_view bytes) {
    using Kind = Utf8Character::Kind;
    if (bytes.empty())
        return {Kind::Incomplete, 0, 0};
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (lead < 0x80)
        return {Kind::Character, 1, lead};
    // 0xC0 and 0xC1 could only start an overlong form, 0xF5 and above a value beyond U+10FFFF.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0)
        return {Kind::Malformed, 1, 0};
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size())
            return {Kind::Incomplete, i, 0};
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return {Kind::Malformed, i, 0};
        value = (value << 6) | (next & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kShortest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return {Kind::Malformed, length, 0};
    return {Kind::Character, length, value};
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string shownOnTerminal(std::string_view outside) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(outside.size());
    while (!outside.empty()) {
        const Utf8Character next = firstUtf8Character(outside);
        const bool control = next.value < 0x20 || (next.value >= 0x7F && next.value < 0xA0);
        const std::size_t length = std::max<std::size_t>(next.length, 1);
        if (next.kind == Utf8Character::Kind::Character && !control) {
            shown.append(outside.substr(0, length));
        } else {
            for (const char byte : outside.substr(0, length)) {
                const auto b = static_cast<std::uint8_t>(byte);
                shown.append("\\x").append(1, kDigits[b >> 4]).append(1, kDigits[b & 0xF]);
            }
        }
        outside.remove_prefix(length);
    }
    return shown;
}

} // namespace text
