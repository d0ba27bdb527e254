#include "dos/host/single_keys.h"

#include <cerrno>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace dos::host {
namespace {

constexpr char kEscape = 0x1B;
// How long the bytes of one key's sequence may lie apart: a terminal sends them together.
constexpr int kSequenceGapMs = 25;
// Longer than any sequence a key sends.
constexpr int kLongestSequence = 32;

// One byte, read once `input` has one; none at the end of the input.
std::optional<char> readByte(int input) {
    for (;;) {
        char byte = 0;
        const ssize_t n = ::read(input, &byte, 1);
        if (n == 1)
            return byte;
        if (n == 0 || (errno != EINTR && errno != EAGAIN))
            return std::nullopt;
        if (errno == EAGAIN) {
            pollfd ready{input, POLLIN, 0};
            ::poll(&ready, 1, -1);
        }
    }
}

// The next byte of a sequence, if the terminal sends one straight after.
std::optional<char> followingByte(int input) {
    pollfd ready{input, POLLIN, 0};
    if (::poll(&ready, 1, kSequenceGapMs) <= 0)
        return std::nullopt;
    return readByte(input);
}

bool isFinalByte(char c) {
    return c >= 0x40 && c <= 0x7E;
}

// After an Esc: nothing (the Esc key), one byte (Alt with a key), or a CSI or SS3 sequence up
// to its final byte (the Linux console's F1 to F5 are Esc [ [ and a letter).
void dropRestOfSequence(int input) {
    const auto introducer = followingByte(input);
    if (!introducer || (*introducer != '[' && *introducer != 'O'))
        return;
    for (int i = 0; i < kLongestSequence; ++i) {
        const auto byte = followingByte(input);
        if (!byte || (isFinalByte(*byte) && !(i == 0 && *introducer == '[' && *byte == '[')))
            return;
    }
}

} // namespace

SingleKeys::SingleKeys(int fd) : fd_(fd), isTerminal_(::tcgetattr(fd, &previous_) == 0) {
    if (!isTerminal_)
        return;
    termios keys = previous_;
    keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    ::tcsetattr(fd_, TCSANOW, &keys); // TCSANOW: typed-ahead keys survive
}

SingleKeys::~SingleKeys() {
    if (isTerminal_)
        ::tcsetattr(fd_, TCSANOW, &previous_);
}

std::optional<char> takeKey(int input, const std::function<bool(int)>& waitForInput) {
    if (waitForInput && !waitForInput(input))
        return std::nullopt;
    const auto key = readByte(input);
    if (key == kEscape)
        dropRestOfSequence(input);
    return key;
}

} // namespace dos::host
