#pragma once

#include "spawn_command.h"
#include "support/virtual_terminal.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

// A program on an 80 x 25 pseudo terminal of xterm-256color, every byte it writes kept with
// the time it was read and fed to a model terminal, as a user's terminal would show it.
class PtySession {
  public:
    explicit PtySession(const Command& command);
    ~PtySession(); // hangs up, then kills what is left of the program's session
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Reads until `done` holds; false when the program ended or `timeout` passed first.
    bool readUntil(const std::function<bool()>& done, Millis timeout);
    // Reads until nothing came for `quiet`.
    void readUntilQuiet(Millis quiet, Millis timeout = Millis{60'000});
    void type(std::string_view bytes);

    bool shows(std::u32string_view text) const;
    bool sent(std::string_view bytes) const { return output_.find(bytes) != std::string::npos; }
    std::size_t bytesSent() const { return output_.size(); }
    const ui::terminal::VirtualTerminal& terminal() const { return terminal_; }

    // When the screen first became as it is now, counting from the output's byte `from` on;
    // none if it never was.
    std::optional<Clock::time_point> firstShownSince(std::size_t from) const;
    // When the output first held `bytes`; none if it never did.
    std::optional<Clock::time_point> firstSent(std::string_view bytes) const;

    Clock::time_point started() const { return started_; }
    pid_t pid() const { return pid_; }

  private:
    struct Chunk {
        Clock::time_point at;
        std::size_t end; // one past its last byte in output_
    };
    bool readFor(Millis wait);

    int master_ = -1;
    pid_t pid_ = -1;
    Clock::time_point started_;
    std::string output_;
    std::vector<Chunk> chunks_;
    ui::terminal::VirtualTerminal terminal_{80, 25};
    bool ended_ = false;
};

} // namespace bench
