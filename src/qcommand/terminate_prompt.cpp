#include "qcommand/terminate_prompt.h"

#include "qcommand/termination_signals.h"

#include <cerrno>
#include <termios.h>
#include <unistd.h>

namespace dos::qcommand {
namespace {

constexpr char kCtrlC = '\x03';

// A terminal's keys one at a time, neither echoed nor turned into signals, for as long as it
// lives; anything that is not a terminal stays as it is.
class SingleKeys {
  public:
    explicit SingleKeys(int fd) : fd_(fd), isTerminal_(::tcgetattr(fd, &previous_) == 0) {
        if (!isTerminal_)
            return;
        termios keys = previous_;
        keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
        keys.c_cc[VMIN] = 1;
        keys.c_cc[VTIME] = 0;
        ::tcsetattr(fd_, TCSANOW, &keys);
    }
    ~SingleKeys() {
        if (isTerminal_)
            ::tcsetattr(fd_, TCSANOW, &previous_);
    }
    SingleKeys(const SingleKeys&) = delete;
    SingleKeys& operator=(const SingleKeys&) = delete;

  private:
    int fd_;
    termios previous_{};
    bool isTerminal_;
};

// The next key, or none at the end of the input or when the session is ending.
std::optional<char> nextKey(int input) {
    for (;;) {
        if (!waitForInputOrTermination(input))
            return std::nullopt;
        char key = 0;
        const ssize_t n = ::read(input, &key, 1);
        if (n == 1)
            return key;
        if (n == 0 || (errno != EINTR && errno != EAGAIN))
            return std::nullopt;
    }
}

} // namespace

std::optional<bool> terminateAnswer(char key) {
    switch (key) {
    case 'Y':
    case 'y':
    case kCtrlC:
        return true;
    case 'N':
    case 'n':
        return false;
    default:
        return std::nullopt;
    }
}

bool askTerminateBatchJob(std::ostream& console, int input) {
    console << "Terminate batch job (Y/N)? " << std::flush;
    const SingleKeys keys(input);
    for (;;) {
        const auto key = nextKey(input);
        if (!key) {
            console << '\n';
            return true;
        }
        if (const auto answer = terminateAnswer(*key)) {
            console << (*key == kCtrlC ? "^C" : std::string(1, *key)) << '\n';
            return *answer;
        }
    }
}

} // namespace dos::qcommand
