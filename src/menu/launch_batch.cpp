#include "menu/launch_batch.h"

#include "text/trim.h"

#include <cstdint>

namespace menu {
namespace {

// Offsets in the BIOS data area, addressed from segment 0.
constexpr std::uint16_t kHeadPointer = 0x41A;
constexpr std::uint16_t kTailPointer = 0x41C; // the head's high byte lies between the two
constexpr std::uint8_t kFirstEntry = 0x1E;    // within segment 0040h
constexpr std::size_t kMostTypedCharacters = 14;

std::string bareValue(std::string_view text) {
    const auto end = text.find_first_of("\r\n\x1A");
    return std::string(text::trimRight(text.substr(0, end)));
}

std::string fieldValue(const store::MenuRecord& entry, store::Field field) {
    return bareValue(text::trimRight(entry.get(field)));
}

} // namespace

std::array<std::string, 7> launchBatchLines(const store::MenuRecord& entry, std::string_view home) {
    using store::Field;
    const std::string program =
        bareValue(store::trimAtNul(text::trimRight(entry.get(Field::ProgramName))));
    const std::string homeValue = bareValue(home);
    return {
        "@Echo Off",
        fieldValue(entry, Field::DriveLetter) + ":",
        "CD" + fieldValue(entry, Field::PathName),
        program + " " + fieldValue(entry, Field::Parameters),
        homeValue.substr(0, 2),
        "CD\\" + (homeValue.size() > 3 ? homeValue.substr(3) : std::string()),
        "QUORV",
    };
}

std::string launchBatchText(const store::MenuRecord& entry, std::string_view home) {
    const auto lines = launchBatchLines(entry, home);
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i)
        text += "\r\n" + lines[i];
    return text;
}

void stuffKeyboardBuffer(dos::Dos& dos, std::string_view text) {
    std::string typed(text.substr(0, kMostTypedCharacters));
    typed += '\r';
    const auto entries = static_cast<std::uint8_t>(typed.size());
    dos::InterruptsDisabled noInterrupts(dos);
    // The keys first and the pointers last, in one write: whatever fails on the way, head and
    // tail still name the buffer as it was, and no key of an earlier launch comes back.
    for (std::uint8_t i = 1; i <= entries; ++i)
        dos.poke(0, static_cast<std::uint16_t>(kTailPointer + 2 * i),
                 static_cast<std::uint8_t>(typed[i - 1]));
    const std::uint8_t pointers[] = {kFirstEntry, dos.peek(0, kHeadPointer + 1),
                                     static_cast<std::uint8_t>(kFirstEntry + 2 * entries)};
    dos.pokeBytes(0, kHeadPointer, pointers);
}

} // namespace menu
