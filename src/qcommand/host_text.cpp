#include "qcommand/host_text.h"

#include "text/cp850.h"
#include "text/utf8.h"

namespace dos::qcommand {
namespace {

bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::optional<std::string> toHostText(std::string_view dosText) {
    std::string out;
    out.reserve(dosText.size());
    for (const char c : dosText) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 0)
            return std::nullopt;
        text::appendUtf8(out, isControl(byte) ? byte : text::toUnicode(byte));
    }
    return out;
}

std::optional<std::string> fromHostText(std::string_view hostText) {
    std::string out;
    out.reserve(hostText.size());
    while (!hostText.empty()) {
        const auto character = text::firstUtf8Character(hostText);
        if (character.kind != text::Utf8Character::Kind::Character || character.value == 0)
            return std::nullopt;
        hostText.remove_prefix(character.length);
        if (isControl(character.value)) {
            out += static_cast<char>(character.value);
            continue;
        }
        const auto byte = text::fromUnicode(character.value);
        if (!byte || isControl(*byte))
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace dos::qcommand
