#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// A list item's text as a list keeps it: each run of three or more spaces squeezed into two
// bytes (a marker byte and the count), the marker byte itself into two, every other byte as
// it is. The lines of a list of fixed columns are mostly padding.

// The encoded bytes at `at`: the body's length (seven bits a byte, the lowest first), how many
// of its first bytes stand for themselves (at most 255), then the body. The bytes before the
// first kRun are read where they lie: most comparisons end among them.
struct Encoded {
    const std::uint8_t* body;
    std::size_t length;
    std::size_t literal;
    std::size_t total; // the head and the body
};
Encoded readEncoded(const std::uint8_t* at);

// The body of `text` into `out`, which holds twice its bytes: its length, and how many of its
// first bytes stand for themselves (at most 255). The head, its length and that count, is the
// caller's to write before it (see readEncoded).
struct EncodedSize {
    std::size_t length, literal;
};
EncodedSize encodeInto(std::string_view text, char* out);

// listOrder of two items, which agree in their first `from` bytes: upper-cased through code
// page 850, byte by byte, then by length (a prefix first).
int compareBodies(const Encoded& a, const Encoded& b, std::size_t from = 0);
// Byte `depth` of the item's text, upper-cased; -1 past its end.
int foldedByteAt(const Encoded& item, std::size_t depth);
// The item's first `length` bytes into `into`; the count written.
std::size_t readStart(const Encoded& item, char* into, std::size_t length);
std::string textOf(const Encoded& item);

} // namespace ui
