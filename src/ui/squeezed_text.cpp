#include "ui/squeezed_text.h"

#include "text/cp850.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace ui {

namespace {

// Runs shorter than kShortestRun stay as they are.
constexpr std::size_t kShortestRun = 3;
constexpr std::size_t kLongestRun = 255;

// The bytes an encoded body stands for, one at a time.
class Decoder {
  public:
    Decoder(const std::uint8_t* body, std::size_t length) : p_(body), end_(body + length) {}

    // The next byte, or -1 at the end.
    int next() {
        if (spaces_ > 0) {
            --spaces_;
            return ' ';
        }
        if (p_ == end_)
            return -1;
        const std::uint8_t b = *p_++;
        if (b != kRunMark)
            return b;
        const std::uint8_t n = *p_++;
        if (n == 0)
            return kRunMark;
        spaces_ = n - 1u;
        return ' ';
    }
    void skip(std::size_t n) {
        for (; n > 0 && next() >= 0; --n) {
        }
    }
    // Up to `length` bytes into `into`; the count written.
    std::size_t read(char* into, std::size_t length) {
        std::size_t done = 0;
        while (done < length) {
            if (spaces_ > 0) {
                const std::size_t n = std::min<std::size_t>(spaces_, length - done);
                std::memset(into + done, ' ', n);
                spaces_ -= static_cast<unsigned>(n);
                done += n;
                continue;
            }
            // The literal stretch up to the next kRunMark, copied in one go.
            const auto* stop = static_cast<const std::uint8_t*>(
                std::memchr(p_, kRunMark, static_cast<std::size_t>(end_ - p_)));
            const std::size_t literal =
                std::min(static_cast<std::size_t>((stop ? stop : end_) - p_), length - done);
            std::memcpy(into + done, p_, literal);
            p_ += literal;
            done += literal;
            if (done == length || p_ == end_)
                break;
            const int b = next();
            into[done++] = static_cast<char>(b);
        }
        return done;
    }

  private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    unsigned spaces_ = 0;
};

} // namespace

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101, kLow7 = 0x7F * kOnes;

// The high bit of each byte of `word` that is 0, and no other bit.
std::uint64_t zeroBytes(std::uint64_t word) {
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The first byte from `p` on that is kRunMark or starts kShortestRun spaces; `end` when none. Eight
// bytes are looked at a time, in steps of six, so that a run that starts in the first six is
// seen whole.
const char* nextRunOrMark(const char* p, const char* end) {
    static_assert(kShortestRun == 3);
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kFirstSix = 0x0000808080808080;
        for (; end - p >= 8; p += 6) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t spaces = zeroBytes(word ^ (kOnes * ' '));
            const std::uint64_t hits =
                ((spaces & (spaces >> 8) & (spaces >> 16)) | zeroBytes(word ^ (kOnes * kRunMark))) &
                kFirstSix;
            if (hits != 0)
                return p + std::countr_zero(hits) / 8;
        }
    }
    for (; p < end; ++p)
        if (static_cast<std::uint8_t>(*p) == kRunMark ||
            (*p == ' ' && end - p >= 3 && p[1] == ' ' && p[2] == ' '))
            return p;
    return end;
}

// Past the spaces from `p` on, eight bytes at a time.
const char* pastSpaces(const char* p, const char* end) {
    for (std::uint64_t word; end - p >= 8; p += 8) {
        std::memcpy(&word, p, 8);
        if (word != kOnes * ' ')
            break;
    }
    while (p < end && *p == ' ')
        ++p;
    return p;
}

} // namespace

// The body of `text` into `out`, which holds twice its bytes; its length, and how many of its
// first bytes stand for themselves (at most 255).
EncodedSize encodeInto(std::string_view text, char* out) {
    char* const start = out;
    std::size_t literal = std::string_view::npos;
    const auto mark = [&](std::size_t count) {
        literal = std::min(literal, static_cast<std::size_t>(out - start));
        *out++ = static_cast<char>(kRunMark);
        *out++ = static_cast<char>(count);
    };
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        // The literal stretch up to the next kRunMark or run of spaces long enough to squeeze,
        // copied in one go: the single spaces between words stay in it.
        const char* q = nextRunOrMark(p, end);
        std::memcpy(out, p, static_cast<std::size_t>(q - p));
        out += q - p;
        if (q == end)
            break;
        if (static_cast<std::uint8_t>(*q) == kRunMark) {
            mark(0);
            p = q + 1;
            continue;
        }
        const char* r = pastSpaces(q, end);
        for (auto spaces = static_cast<std::size_t>(r - q); spaces > 0;
             spaces -= std::min(spaces, kLongestRun))
            mark(std::min(spaces, kLongestRun));
        p = r;
    }
    const auto length = static_cast<std::size_t>(out - start);
    return {length, std::min({literal, length, std::size_t{255}})};
}

// text::compareIgnoringCase of two encoded bodies, which agree in their first `from` bytes:
// upper-cased through code page 850, byte by byte, then by length.
int compareBodiesPast(const Encoded& a, const Encoded& b, std::size_t i, std::size_t from) {
    Decoder x(a.body + i, a.length - i), y(b.body + i, b.length - i);
    if (from > i) {
        x.skip(from - i);
        y.skip(from - i);
    }
    for (;;) {
        const int u = x.next(), v = y.next();
        if (u < 0 || v < 0)
            return u == v ? 0 : (u < 0 ? -1 : 1);
        const int fu = text::kUpperCaseBytes[static_cast<std::size_t>(u)],
                  fv = text::kUpperCaseBytes[static_cast<std::size_t>(v)];
        if (fu != fv)
            return fu < fv ? -1 : 1;
    }
}

int foldedByteDecoded(const Encoded& item, std::size_t depth) {
    Decoder d(item.body, item.length);
    d.skip(depth);
    const int b = d.next();
    return b < 0 ? -1 : text::kUpperCaseBytes[static_cast<std::size_t>(b)];
}

std::size_t readStart(const Encoded& item, char* into, std::size_t length) {
    return Decoder(item.body, item.length).read(into, length);
}

std::string textOf(const Encoded& item) {
    std::string text;
    Decoder d(item.body, item.length);
    for (int b; (b = d.next()) >= 0;)
        text += static_cast<char>(b);
    return text;
}

} // namespace ui
