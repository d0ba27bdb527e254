#pragma once

#include "text/cp850.h"
#include "text/trim.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// A list item's text as a list keeps it: each run of three or more spaces squeezed into two
// bytes (a marker byte and the count), the marker byte itself into two, every other byte as
// it is. The lines of a list of fixed columns are mostly padding.

// In an item's encoded body, kRunMark and a count n stand for n spaces (1 to 255), kRunMark and
// 0 for the byte kRunMark itself; every other byte stands for itself.
inline constexpr std::uint8_t kRunMark = 0xFF;

// The encoded bytes at `at`: the body's length (seven bits a byte, the lowest first), how many
// of its first bytes stand for themselves (at most 255), then the body. The bytes before the
// first kRunMark are read where they lie: most comparisons end among them.
struct Encoded {
    const std::uint8_t* body;
    std::size_t length;
    std::size_t literal;
    std::size_t total; // the head and the body
};
// Inline: a sort reads it of every item at every pass.
inline Encoded readEncoded(const std::uint8_t* at) {
    std::size_t length = 0;
    int shift = 0;
    const std::uint8_t* p = at;
    for (;; shift += 7) {
        const std::uint8_t b = *p++;
        length |= static_cast<std::size_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            break;
    }
    const std::size_t literal = *p++;
    return {p, length, literal, static_cast<std::size_t>(p - at) + length};
}

// The body of `text` into `out`, which holds twice its bytes: its length, and how many of its
// first bytes stand for themselves (at most 255). The head, its length and that count, is the
// caller's to write before it (see readEncoded).
struct EncodedSize {
    std::size_t length, literal;
};
EncodedSize encodeInto(std::string_view text, char* out);

// compareBodies and foldedByteAt past the bytes that stand for themselves.
int compareBodiesPast(const Encoded& a, const Encoded& b, std::size_t i, std::size_t from);
int foldedByteDecoded(const Encoded& item, std::size_t depth);

// text::compareIgnoringCase of two items, which agree in their first `from` bytes: upper-cased
// through code page 850, byte by byte, then by length (a prefix first). Inline as far as the bytes
// that stand for themselves go, where most comparisons of a sort end.
inline int compareBodies(const Encoded& a, const Encoded& b, std::size_t from = 0) {
    const std::size_t both = a.literal < b.literal ? a.literal : b.literal;
    std::size_t i = from < both ? from : both;
    for (; i < both; ++i) {
        const std::uint8_t fa = text::kUpperCaseBytes[a.body[i]],
                           fb = text::kUpperCaseBytes[b.body[i]];
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return compareBodiesPast(a, b, i, from);
}
// Byte `depth` of the item's text, upper-cased; -1 past its end.
inline int foldedByteAt(const Encoded& item, std::size_t depth) {
    return depth < item.literal ? text::kUpperCaseBytes[item.body[depth]]
                                : foldedByteDecoded(item, depth);
}
// The item's first `length` bytes into `into`; the count written.
std::size_t readStart(const Encoded& item, char* into, std::size_t length);
// The item's first `length` bytes less the spaces they end in, as a find reads every item:
// where they lie when the bytes that stand for themselves reach `length`, or a run of spaces
// does (a fixed-column line's first field before its padding), else decoded into `into`,
// which holds `length`.
inline std::string_view trimmedStart(const Encoded& item, char* into, std::size_t length) {
    std::size_t n = item.literal;
    if (n >= length)
        n = length;
    else if (n < item.length &&
             (item.body[n] != kRunMark || item.body[n + 1] == 0 || n + item.body[n + 1] < length))
        return text::trimRight(std::string_view(into, readStart(item, into, length)));
    return text::trimRight(std::string_view(reinterpret_cast<const char*>(item.body), n));
}
std::string textOf(const Encoded& item);

} // namespace ui
