#include "qcommand/keyboard_buffer.h"

namespace dos::qcommand {
namespace {

constexpr std::size_t kHead = 0x1A;
constexpr std::size_t kTail = 0x1C;
constexpr std::size_t kBufferStart = 0x80;
constexpr std::size_t kBufferEnd = 0x82;
constexpr std::uint16_t kFirstEntry = 0x1E;
constexpr std::uint16_t kPastLastEntry = 0x3E;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint16_t kEntrySize = 2; // the character, then the scan code

std::uint16_t word(const BiosImage& image, std::size_t at) {
    return static_cast<std::uint16_t>(image[at] | image[at + 1] << 8);
}

void setWord(BiosImage& image, std::size_t at, std::uint16_t value) {
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

bool isEntryOf(std::uint16_t pointer, std::uint16_t start, std::uint16_t end) {
    return pointer >= start && pointer < end && (pointer - start) % kEntrySize == 0;
}

} // namespace

BiosImage freshBiosImage() {
    BiosImage image{};
    setWord(image, kHead, kFirstEntry);
    setWord(image, kTail, kFirstEntry);
    setWord(image, kBufferStart, kFirstEntry);
    setWord(image, kBufferEnd, kPastLastEntry);
    return image;
}

std::optional<std::string> takeTypedLine(BiosImage& image) {
    const std::uint16_t start = word(image, kBufferStart);
    const std::uint16_t end = word(image, kBufferEnd);
    std::uint16_t head = word(image, kHead);
    const std::uint16_t tail = word(image, kTail);
    if (start >= end || end > image.size() || (end - start) % kEntrySize != 0 ||
        !isEntryOf(head, start, end) || !isEntryOf(tail, start, end) || head == tail)
        return std::nullopt;

    std::string line;
    while (head != tail) {
        const std::uint8_t character = image[head];
        head = static_cast<std::uint16_t>(head + kEntrySize);
        if (head == end)
            head = start;
        if (character == kCarriageReturn)
            break;
        line += static_cast<char>(character);
    }
    setWord(image, kHead, head);
    return line;
}

} // namespace dos::qcommand
