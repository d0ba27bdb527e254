#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pictures {

// An image of palette indexes, 0 to 15, a row after another from the top left.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

struct Rgb {
    std::uint8_t red, green, blue;
};

// The bytes of a PNG file of the image: 4 bits a pixel on the 16 colours of `palette`,
// compressed by our own deflate, so that the same image makes the same bytes on every
// machine.
std::string pngFile(const IndexedImage& image, const std::array<Rgb, 16>& palette);

// The zlib stream (RFC 1950) of the bytes, compressed with the fixed Huffman codes of
// deflate (RFC 1951) and matches found by a plain hash chain.
std::string zlibCompress(std::span<const std::uint8_t> bytes);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

} // namespace pictures
