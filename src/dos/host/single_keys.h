#pragma once

#include <functional>
#include <optional>
#include <termios.h>

namespace dos::host {

// The key Ctrl+C, as the terminal sends it once it is a key like any other (see SingleKeys).
inline constexpr char kCtrlC = '\x03';

// A terminal's keys one at a time, neither echoed nor turned into signals (Ctrl+C is a key
// like any other), for as long as it lives; anything that is not a terminal stays as it is.
class SingleKeys {
  public:
    explicit SingleKeys(int fd);
    ~SingleKeys();
    SingleKeys(const SingleKeys&) = delete;
    SingleKeys& operator=(const SingleKeys&) = delete;

  private:
    int fd_;
    termios previous_{};
    bool isTerminal_;
};

// One key from `input`: its first byte, and the rest of the bytes that a key sends as one
// sequence (Esc and more) taken with it and dropped, so that none of them is left for the
// next reader to take for typed keys; any key typed after it is left. `waitForInput` waits
// until `input` has something to read, and gives up with false; without it the wait is
// plain. None at the end of the input, or when the wait gave up.
std::optional<char> takeKey(int input, const std::function<bool(int)>& waitForInput = {});

} // namespace dos::host
