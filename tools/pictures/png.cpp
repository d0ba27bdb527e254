#include "png.h"

#include <algorithm>
#include <string_view>

namespace pictures {
namespace {

// --- Deflate with the fixed codes.

constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr int kChainLimit = 64; // candidates tried at each position
constexpr int kHashBits = 15;

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits go out from the least significant end of each byte; Huffman codes most significant
// bit first.
class BitWriter {
  public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
    }
    void code(std::uint32_t value, int length) {
        for (int i = length; i-- > 0;)
            bit((value >> i) & 1);
    }
    std::string finish() {
        if (used_ > 0)
            out_.push_back(static_cast<char>(pending_));
        return std::move(out_);
    }

  private:
    void bit(std::uint32_t b) {
        pending_ |= static_cast<std::uint8_t>(b << used_);
        if (++used_ == 8) {
            out_.push_back(static_cast<char>(pending_));
            pending_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    std::uint8_t pending_ = 0;
    int used_ = 0;
};

void literalOrLength(BitWriter& out, int symbol) {
    if (symbol < 144)
        out.code(static_cast<std::uint32_t>(0x30 + symbol), 8);
    else if (symbol < 256)
        out.code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
    else if (symbol < 280)
        out.code(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        out.code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
}

// The index of the last base not above `value`.
template <std::size_t N> int bucket(const std::array<int, N>& bases, int value) {
    return static_cast<int>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) -
           1;
}

void match(BitWriter& out, int length, int distance) {
    const int l = bucket(kLengthBase, length);
    literalOrLength(out, 257 + l);
    out.bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]),
             kLengthExtra[static_cast<std::size_t>(l)]);
    const int d = bucket(kDistanceBase, distance);
    out.code(static_cast<std::uint32_t>(d), 5);
    out.bits(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(d)]),
             kDistanceExtra[static_cast<std::size_t>(d)]);
}

std::uint32_t hashAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::uint32_t three = static_cast<std::uint32_t>(bytes[at]) << 16 |
                                static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at + 2];
    return (three * 2654435761u) >> (32 - kHashBits);
}

std::string deflateFixed(std::span<const std::uint8_t> bytes) {
    BitWriter out;
    out.bits(1, 1); // the last block
    out.bits(1, 2); // fixed codes
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> head(std::size_t{1} << kHashBits, kNone);
    std::vector<std::size_t> previous(bytes.size(), kNone);
    const auto remember = [&](std::size_t at) {
        if (at + kMinMatch > bytes.size())
            return;
        const std::uint32_t h = hashAt(bytes, at);
        previous[at] = head[h];
        head[h] = at;
    };
    std::size_t at = 0;
    while (at < bytes.size()) {
        int bestLength = 0;
        std::size_t bestDistance = 0;
        if (at + kMinMatch <= bytes.size()) {
            const std::size_t longest = std::min<std::size_t>(kMaxMatch, bytes.size() - at);
            std::size_t candidate = head[hashAt(bytes, at)];
            for (int tries = 0;
                 candidate != kNone && at - candidate <= kWindow && tries < kChainLimit;
                 ++tries, candidate = previous[candidate]) {
                std::size_t length = 0;
                while (length < longest && bytes[candidate + length] == bytes[at + length])
                    ++length;
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = at - candidate;
                }
                if (length == longest)
                    break;
            }
        }
        if (bestLength >= kMinMatch) {
            match(out, bestLength, static_cast<int>(bestDistance));
            for (int i = 0; i < bestLength; ++i)
                remember(at++);
        } else {
            literalOrLength(out, bytes[at]);
            remember(at++);
        }
    }
    literalOrLength(out, 256); // the end of the block
    return out.finish();
}

// --- PNG.

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void appendChunk(std::string& out, std::string_view type, std::string_view data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    out += typed;
    appendBigEndian(out, crc32(asBytes(typed)));
}

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return b << 16 | a;
}

std::string zlibCompress(std::span<const std::uint8_t> bytes) {
    std::string out = "\x78\x01"; // deflate with a 32 KiB window, no dictionary
    out += deflateFixed(bytes);
    appendBigEndian(out, adler32(bytes));
    return out;
}

std::string pngFile(const IndexedImage& image, const std::array<Rgb, 16>& palette) {
    // Each row: filter type 0, then two pixels a byte, the left one in the high nibble.
    const std::size_t rowBytes = (static_cast<std::size_t>(image.width) + 1) / 2;
    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < image.width; x += 2) {
            const std::size_t at =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                static_cast<std::size_t>(x);
            const std::uint8_t left = image.pixels[at] & 0x0F;
            const std::uint8_t right = x + 1 < image.width ? image.pixels[at + 1] & 0x0F : 0;
            rows.push_back(static_cast<std::uint8_t>(left << 4 | right));
        }
    }
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    header += std::string("\x04\x03\x00\x00\x00", 5); // 4 bits, palette, deflate, no interlace
    std::string colours;
    for (const Rgb& c : palette)
        colours +=
            {static_cast<char>(c.red), static_cast<char>(c.green), static_cast<char>(c.blue)};

    std::string png = "\x89PNG\r\n\x1A\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "PLTE", colours);
    appendChunk(png, "IDAT", zlibCompress(rows));
    appendChunk(png, "IEND", "");
    return png;
}

} // namespace pictures
