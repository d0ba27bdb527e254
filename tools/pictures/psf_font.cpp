#include "psf_font.h"

#include "text/cp850.h"
#include "text/utf8.h"

#include <stdexcept>
#include <string>

namespace pictures {
namespace {

constexpr std::uint8_t kVersion1Magic[] = {0x36, 0x04};
constexpr std::uint32_t kVersion2Magic = 0x864AB572;
constexpr std::uint8_t kVersion1Has512 = 0x01, kVersion1HasTable = 0x02,
                       kVersion1HasSequences = 0x04;
constexpr std::uint32_t kVersion2HasTable = 0x01;
constexpr std::uint16_t kVersion1Separator = 0xFFFF, kVersion1Sequence = 0xFFFE;
constexpr std::uint8_t kVersion2Separator = 0xFF, kVersion2Sequence = 0xFE;

[[noreturn]] void malformed(const std::string& what) {
    throw std::runtime_error("not a usable PSF font: " + what);
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int size) {
    if (at + static_cast<std::size_t>(size) > bytes.size())
        malformed("it ends inside its header");
    std::uint32_t value = 0;
    for (int i = size; i-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

PsfFont::PsfFont(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == kVersion1Magic[0] &&
        static_cast<std::uint8_t>(bytes[1]) == kVersion1Magic[1])
        readVersion1(bytes);
    else if (bytes.size() >= 4 && littleEndian(bytes, 0, 4) == kVersion2Magic)
        readVersion2(bytes);
    else
        malformed("no PSF signature (an unzipped .psf file is needed)");
}

void PsfFont::readVersion1(std::string_view bytes) {
    constexpr std::size_t kHeader = 4;
    const auto mode = static_cast<std::uint8_t>(littleEndian(bytes, 2, 1));
    width_ = 8;
    height_ = static_cast<int>(littleEndian(bytes, 3, 1));
    if (height_ == 0)
        malformed("its glyphs have no rows");
    glyphBytes_ = static_cast<std::size_t>(height_);
    const std::size_t count = mode & kVersion1Has512 ? 512 : 256;
    takeGlyphs(bytes, kHeader, count);
    if (!(mode & (kVersion1HasTable | kVersion1HasSequences))) {
        takeCodePage850Order();
        return;
    }
    // Each glyph's characters as 16-bit values, then its sequences after 0xFFFE, up to 0xFFFF.
    std::size_t at = kHeader + count * glyphBytes_;
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool inSequence = false;
        for (;;) {
            const auto unit = static_cast<std::uint16_t>(littleEndian(bytes, at, 2));
            at += 2;
            if (unit == kVersion1Separator)
                break;
            if (unit == kVersion1Sequence)
                inSequence = true;
            else if (!inSequence)
                glyphOf_.try_emplace(unit, glyph);
        }
    }
}

void PsfFont::readVersion2(std::string_view bytes) {
    const std::size_t headerSize = littleEndian(bytes, 8, 4);
    const std::uint32_t flags = littleEndian(bytes, 12, 4);
    const std::size_t count = littleEndian(bytes, 16, 4);
    glyphBytes_ = littleEndian(bytes, 20, 4);
    height_ = static_cast<int>(littleEndian(bytes, 24, 4));
    width_ = static_cast<int>(littleEndian(bytes, 28, 4));
    if (width_ <= 0 || height_ <= 0 ||
        glyphBytes_ != static_cast<std::size_t>(height_) * static_cast<std::size_t>(bytesPerRow()))
        malformed("its glyph size does not fit its width and height");
    takeGlyphs(bytes, headerSize, count);
    if (!(flags & kVersion2HasTable)) {
        takeCodePage850Order();
        return;
    }
    // Each glyph's characters in UTF-8, then its sequences after 0xFE, up to 0xFF.
    std::string_view table = bytes.substr(headerSize + count * glyphBytes_);
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool inSequence = false;
        for (;;) {
            if (table.empty())
                malformed("its table of characters ends early");
            const auto byte = static_cast<std::uint8_t>(table.front());
            if (byte == kVersion2Separator || byte == kVersion2Sequence) {
                table.remove_prefix(1);
                if (byte == kVersion2Separator)
                    break;
                inSequence = true;
                continue;
            }
            const text::Utf8Character character = text::firstUtf8Character(table);
            if (character.kind != text::Utf8Character::Kind::Character)
                malformed("its table of characters holds malformed UTF-8");
            table.remove_prefix(character.length);
            if (!inSequence)
                glyphOf_.try_emplace(character.value, glyph);
        }
    }
}

void PsfFont::takeGlyphs(std::string_view bytes, std::size_t offset, std::size_t count) {
    if (offset > bytes.size() || (bytes.size() - offset) / glyphBytes_ < count)
        malformed("it ends inside its glyphs");
    glyphs_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                   bytes.begin() + static_cast<std::ptrdiff_t>(offset + count * glyphBytes_));
}

void PsfFont::takeCodePage850Order() {
    if (glyphs_.size() / glyphBytes_ < 256)
        malformed("a font without a table of characters needs 256 glyphs");
    // Where code page 850 shows a character at two bytes (the space at 0x00 and 0x20), the
    // glyph of the printable byte is the one taken.
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t character = text::toUnicode(static_cast<std::uint8_t>(byte));
        if (text::fromUnicode(character) == byte)
            glyphOf_.emplace(character, static_cast<std::size_t>(byte));
    }
}

std::optional<std::span<const std::uint8_t>> PsfFont::glyph(char32_t character) const {
    const auto found = glyphOf_.find(character);
    if (found == glyphOf_.end())
        return std::nullopt;
    return std::span<const std::uint8_t>(glyphs_).subspan(found->second * glyphBytes_, glyphBytes_);
}

} // namespace pictures
