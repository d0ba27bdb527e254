#pragma once

#include "ui/backend.h"
#include "ui/terminal/input_reader.h"
#include "ui/terminal/screen_layout.h"
#include "ui/terminal/screen_writer.h"
#include "ui/terminal/signal_guard.h"
#include "ui/terminal/terminal_capabilities.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct TerminalOptions {
    // The terminal to read keys from and draw on; both normally the same terminal. The back
    // end uses them and leaves them open.
    int inputFd = -1;
    int outputFd = -1;
    // The terminal type; empty takes TERM.
    std::string terminalType;
    // What that type can do, when it was read already; none reads its terminfo entry.
    std::optional<terminal::TerminalCapabilities> capabilities = std::nullopt;
    // How long an Esc waits for the rest of a sequence: Esc alone answers after this, and Alt
    // with a key (Esc then the key) is still told apart.
    Millis escapeDelay = terminal::kDefaultEscapeDelay;
    // The characters the terminal shows.
    terminal::Charset charset = terminal::Charset::Utf8;
    // What the environment asks of the colours.
    terminal::ColourSettings colours = {};
};

// The terminal the program runs on, as TerminalBackend::checkProgramTerminal found it: what
// its type can do and what the environment asks of the colours. A process that forks keeps it
// for its child, which then reads none of it again.
struct ProgramTerminal {
    terminal::TerminalCapabilities capabilities;
    terminal::ColourSettings colours;
};

// The screen on a real terminal, as its terminfo entry (read through ncursesw) says to drive
// it: code page 850 shown as UTF-8, or as ASCII with the terminal's line drawing, the 16 PC
// colours in the PC's own values where the terminal has 256 colours or direct colour and in
// its own palette elsewhere (see terminal::paletteFor), keys and xterm mouse reports read
// from the terminal's bytes. The screen sits at
// the terminal's top left; on 80 x 24 its last row is cut, and a smaller terminal shows a
// note until it is enlarged.
//
// Nothing is written to the terminal before the first present: the terminal is taken over
// (the program's own screen, the mouse, Alt sent as Esc and the key) together with the first
// frame, so that the shell's screen stays until there is something to show. Each later
// present sends only what changed (see terminal::ScreenWriter).
//
// The terminal is given back as the shell had it on every way out: destruction, suspend(),
// the signals that end the program, and a crash. A stop from the keyboard (the terminal's stop
// character, Ctrl+Z, which reaches the program as a key while it reads raw, or SIGTSTP) gives
// it back the same way and stops the whole job, as a full-screen program does; continued, the
// program takes it again, redrawn. A stop it cannot see coming (SIGSTOP) is followed by the
// same redraw when it is continued. Started in the background, it waits, stopped, for the
// foreground before it touches the terminal; where no shell is left to give it the foreground
// (its job's starter has ended), it throws std::runtime_error with a message for the user
// instead. Nothing typed ahead is ever flushed.
//
// To count the bytes it sends (benchmarks), run it on a pseudo terminal and count what the
// master side reads.
class TerminalBackend final : public Backend {
  public:
    // Throws std::runtime_error with a message for the user when the terminal type is unknown
    // or cannot place the cursor, or the terminal can never be this job's.
    explicit TerminalBackend(const TerminalOptions& options);
    // The program's terminal (/dev/tty, or standard input and output when there is none), as
    // checkProgramTerminal found it and the environment has it: ESCDELAY, and the locale's
    // characters.
    static std::unique_ptr<TerminalBackend> openControllingTerminal(ProgramTerminal checked);
    // Throws std::runtime_error with a message for the user unless this process has a terminal
    // to run on: standard input and output both a terminal, TERM a type it can drive, and
    // QUORV_PALETTE a palette it knows.
    static ProgramTerminal checkProgramTerminal();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const ScreenBuffer& screen, std::span<const Span> changed,
                 std::optional<Point> caret) override;
    Event waitEvent(std::optional<Millis> deadline) override;
    Millis now() override;
    void bell() override;
    void suspend() override;
    void resume() override;
    void showOutsideUntilKey() override;

  private:
    // The terminal opened for the back end itself, closed after everything else let go.
    struct OwnedFd {
        int fd = -1;
        ~OwnedFd();
    };

    TerminalBackend(const TerminalOptions& options, int ownedFd);
    void takeTerminalSize();
    void takeOver();
    void giveBack();
    void redrawAll();
    void stopUntilContinued();
    void stopGivenBack();
    void takeBackAfterStop();
    bool isStopKey(const Event& event) const;
    enum class Mode { Shell, Program };
    void setMode(Mode mode);
    bool accepts(const Event& event);
    void send(std::string_view bytes);

    OwnedFd ownedFd_;
    int outputFd_;
    std::optional<termios> shellMode_;
    std::optional<KeyEvent> stopKey_; // the terminal's stop character, read raw
    terminal::SignalGuard signals_;
    terminal::TerminalCapabilities capabilities_;
    terminal::InputReader input_;
    terminal::ScreenLayout layout_;
    terminal::Charset charset_;
    terminal::ScreenWriter writer_;
    ScreenBuffer shown_;
    std::optional<Point> caret_;
    bool takenOver_ = false; // the program's screen is up: the first present has come
    bool suspended_ = false;
};

} // namespace ui
