#include "ui/terminal/terminal_backend.h"

#include "ui/terminal/locale_charset.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace ui {
namespace {

// xterm mouse reporting: presses and releases (1000), moves with a button held (1002), in
// the SGR encoding (1006), which has no limit on the column.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// Alt with a key sent as Esc and the key (xterm's metaSendsEscape, 1036), rather than as the
// key's character with the eighth bit set, which arrives as a typed "±" or "è"; the
// terminal's own setting saved first and put back after (XTSAVE, XTRESTORE). A terminal that
// knows them not passes over them, as over any private mode it lacks.
constexpr std::string_view kEscapeAltOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kEscapeAltBack = "\x1b[?1036r";

// A program that job control started in the background waits, stopped with the rest of its
// job as the terminal would stop it, until the shell brings it to the foreground: only then is
// the terminal its to read, to set up and to draw on. Setting the terminal's mode unchanged is
// the probe: from the background it stops the job (SIGTTOU), unless no shell is left to bring
// the job back (an orphaned group, whose stops the system discards), when it fails at once.
// Such a job never gets the terminal, so it ends with a message rather than wait for ever.
// Whether it waited: then a continue came for it.
bool waitForForeground(int fd) {
    for (bool waited = false;; waited = true) {
        const pid_t foreground = ::tcgetpgrp(fd);
        termios current{};
        if (foreground < 0 || foreground == ::getpgrp() || ::tcgetattr(fd, &current) != 0)
            return waited; // not the controlling terminal, or ours
        struct sigaction stop {
        }, previous{};
        stop.sa_handler = SIG_DFL;
        sigemptyset(&stop.sa_mask);
        sigset_t ttou, mask;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        ::sigaction(SIGTTOU, &stop, &previous);
        ::sigprocmask(SIG_UNBLOCK, &ttou, &mask);
        const bool failed = ::tcsetattr(fd, TCSANOW, &current) != 0;
        const int error = errno;
        ::sigprocmask(SIG_SETMASK, &mask, nullptr);
        ::sigaction(SIGTTOU, &previous, nullptr);
        if (failed && error == EIO)
            throw std::runtime_error(
                "the terminal belongs to another job, and no shell is left to hand it over");
    }
}

std::optional<termios> modeInForeground(int fd) {
    waitForForeground(fd);
    termios mode{};
    if (::tcgetattr(fd, &mode) != 0)
        return std::nullopt;
    return mode;
}

// The key the terminal's stop character (Ctrl+Z) comes as when the terminal does not turn it
// into a signal itself; none when the terminal has none.
std::optional<KeyEvent> stopKeyOf(const std::optional<termios>& mode) {
    if (!mode || mode->c_cc[VSUSP] == _POSIX_VDISABLE)
        return std::nullopt;
    const auto decoded = terminal::decodeAll(std::string(1, static_cast<char>(mode->c_cc[VSUSP])));
    if (decoded.size() != 1 || !std::holds_alternative<Event>(decoded.front()))
        return std::nullopt;
    if (const auto* key = std::get_if<KeyEvent>(&std::get<Event>(decoded.front())))
        return *key;
    return std::nullopt;
}

// Every key reaches the program as typed (Ctrl+C and Ctrl+S included, Enter as CR), nothing
// is echoed, and what the program writes reaches the terminal unchanged: a line feed moves
// straight down.
termios programModeOf(termios mode) {
    mode.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | BRKINT | PARMRK | ISTRIP);
    mode.c_oflag &= ~tcflag_t(OPOST);
    mode.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

std::string terminalTypeOf(const TerminalOptions& options) {
    if (!options.terminalType.empty())
        return options.terminalType;
    const char* fromEnvironment = std::getenv("TERM");
    if (!fromEnvironment || *fromEnvironment == '\0')
        throw std::runtime_error("TERM is not set, so the terminal's type is unknown");
    return fromEnvironment;
}

// What gives the terminal back: mouse reports off, its own Alt, plain attributes and
// characters, the cursor shown, the keypad local, the shell's screen.
std::string giveBackBytes(const terminal::TerminalCapabilities& terminal,
                          terminal::Charset charset) {
    return std::string(kMouseOff) + std::string(kEscapeAltBack) + terminal.resetAttributes +
           (charset == terminal::Charset::Ascii ? terminal.exitAlternate : "") +
           terminal.showCursor + terminal.keypadLocal + terminal.leaveScreen;
}

} // namespace

TerminalBackend::OwnedFd::~OwnedFd() {
    if (fd >= 0)
        ::close(fd);
}

TerminalBackend::TerminalBackend(const TerminalOptions& options) : TerminalBackend(options, -1) {}

TerminalBackend::TerminalBackend(const TerminalOptions& options, int ownedFd)
    : ownedFd_{ownedFd}, outputFd_(options.outputFd),
      shellMode_(modeInForeground(options.outputFd)), stopKey_(stopKeyOf(shellMode_)),
      signals_(options.outputFd, shellMode_ ? &*shellMode_ : nullptr),
      capabilities_(options.capabilities
                        ? *options.capabilities
                        : terminal::TerminalCapabilities::of(terminalTypeOf(options))),
      input_(options.inputFd, options.escapeDelay), charset_(options.charset),
      writer_(capabilities_, terminal::kMinimumColumns, kScreenHeight, charset_,
              terminal::paletteFor(capabilities_.colours, capabilities_.directColour,
                                   options.colours)) {
    setMode(Mode::Program);
    takeTerminalSize();
}

ProgramTerminal TerminalBackend::checkProgramTerminal() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw std::runtime_error("standard input and output must be a terminal");
    ProgramTerminal checked{terminal::TerminalCapabilities::of(terminalTypeOf({})), {}};
    try {
        checked.colours = terminal::colourSettingsFromEnvironment();
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(e.what());
    }
    return checked;
}

std::unique_ptr<TerminalBackend> TerminalBackend::openControllingTerminal(ProgramTerminal checked) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    TerminalOptions options;
    options.inputFd = tty >= 0 ? tty : STDIN_FILENO;
    options.outputFd = tty >= 0 ? tty : STDOUT_FILENO;
    options.capabilities = std::move(checked.capabilities);
    options.escapeDelay = terminal::escapeDelayFrom(std::getenv("ESCDELAY"));
    options.charset = terminal::charsetOfLocale();
    options.colours = checked.colours;
    return std::unique_ptr<TerminalBackend>(new TerminalBackend(options, tty));
}

TerminalBackend::~TerminalBackend() {
    if (!suspended_)
        giveBack();
}

void TerminalBackend::takeTerminalSize() {
    int rows = kScreenHeight, columns = terminal::kMinimumColumns;
    winsize size{};
    if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        columns = size.ws_col;
    }
    layout_ = terminal::layoutFor(columns, rows);
    writer_.resize(columns, rows);
}

// The program's screen, the mouse and Alt as Esc, sent with the first frame in one write.
void TerminalBackend::takeOver() {
    signals_.setResetBytes(giveBackBytes(capabilities_, charset_));
    std::string bytes =
        capabilities_.enterScreen + std::string(kMouseOn) + std::string(kEscapeAltOn);
    bytes += layout_.rows == 0 ? writer_.note(layout_.note)
                               : writer_.redraw(shown_, caret_, layout_.rows);
    send(bytes);
    takenOver_ = true;
}

void TerminalBackend::giveBack() {
    if (takenOver_)
        send(giveBackBytes(capabilities_, charset_));
    takenOver_ = false;
    signals_.setResetBytes("");
    setMode(Mode::Shell);
}

void TerminalBackend::setMode(Mode mode) {
    if (!shellMode_)
        return;
    const termios wanted = mode == Mode::Program ? programModeOf(*shellMode_) : *shellMode_;
    ::tcsetattr(outputFd_, TCSANOW, &wanted); // TCSANOW: typed-ahead keys survive
}

void TerminalBackend::redrawAll() {
    send(layout_.rows == 0 ? writer_.note(layout_.note)
                           : writer_.redraw(shown_, caret_, layout_.rows));
}

void TerminalBackend::present(const ScreenBuffer& screen, std::span<const Span> changed,
                              std::optional<Point> caret) {
    shown_ = screen;
    caret_ = caret;
    if (suspended_)
        return; // drawn whole on resume
    if (!takenOver_)
        takeOver();
    else if (layout_.rows > 0) // else drawn whole once the terminal is large enough
        send(writer_.update(screen, changed, caret, layout_.rows));
}

bool TerminalBackend::accepts(const Event& event) {
    if (const auto* mouse = std::get_if<MouseEvent>(&event))
        return mouse->x < kScreenWidth && mouse->y < layout_.rows;
    if (std::holds_alternative<KeyEvent>(event) && layout_.rows == 0) {
        bell(); // nothing to type into until the screen shows again
        return false;
    }
    return true;
}

Event TerminalBackend::waitEvent(std::optional<Millis> deadline) {
    for (;;) {
        auto result = input_.next(deadline, signals_.wakeFd());
        if (std::holds_alternative<terminal::InputReader::Woken>(result)) {
            const auto wakes = signals_.takeWakes();
            if (suspended_)
                continue;
            if (wakes.stopRequested) {
                stopUntilContinued(); // the size is taken afresh on the way back
            } else if (wakes.continued) {
                takeBackAfterStop();
            } else if (wakes.resized) {
                takeTerminalSize();
                if (takenOver_)
                    redrawAll();
            }
        } else if (std::holds_alternative<terminal::InputReader::Rejected>(result)) {
            bell();
        } else if (const Event& event = std::get<Event>(result); isStopKey(event)) {
            if (!suspended_)
                stopUntilContinued();
        } else if (accepts(event)) {
            return event;
        }
    }
}

Millis TerminalBackend::now() {
    return terminal::steadyNow();
}

void TerminalBackend::bell() {
    send(capabilities_.bellSound);
}

void TerminalBackend::suspend() {
    if (suspended_)
        return;
    giveBack();
    suspended_ = true;
    signals_.setStopsAtOnce(true);
}

void TerminalBackend::resume() {
    if (!suspended_)
        return;
    signals_.setStopsAtOnce(false);
    suspended_ = false;
    setMode(Mode::Program);
    signals_.takeWakes(); // the size is taken afresh below anyway
    takeTerminalSize();
    takeOver();
}

void TerminalBackend::showOutsideUntilKey() {
    if (suspended_)
        return;
    // The shell's screen as a hand-over gives it back, but the keys still read raw: the key
    // that ends it is neither echoed nor left for the shell.
    giveBack();
    setMode(Mode::Program);
    for (;;) {
        const auto result = input_.next(std::nullopt, signals_.wakeFd());
        const bool woken = std::holds_alternative<terminal::InputReader::Woken>(result);
        const auto* event = std::get_if<Event>(&result);
        if (woken ? signals_.takeWakes().stopRequested : event && isStopKey(*event))
            stopGivenBack(); // SIGTSTP or Ctrl+Z; the size is taken afresh below anyway
        else if (!woken && !(event && std::holds_alternative<MouseEvent>(*event)))
            break; // a key (one code page 850 lacks too), or the end of the input
    }
    takeTerminalSize();
    takeOver();
}

void TerminalBackend::stopUntilContinued() {
    // The shell gets its terminal back as from a program that ends (mouse reporting off, its
    // own screen and mode), and the program all of it again when continued.
    giveBack();
    stopGivenBack();
    takeTerminalSize();
    takeOver();
}

// Stops as Ctrl+Z asked, with the terminal already given back but for its mode. The whole
// job stops, the session around the menu with it, so that the shell takes the terminal back;
// a continue in the background waits for the foreground before the terminal is set up again.
void TerminalBackend::stopGivenBack() {
    setMode(Mode::Shell);
    signals_.setStopsAtOnce(true);
    ::kill(0, SIGTSTP);
    signals_.setStopsAtOnce(false);
    waitForForeground(outputFd_);
    // The continues that brought it back, the one to the foreground last; the caller draws
    // afresh.
    signals_.takeWakes();
    setMode(Mode::Program);
}

// Continued after a stop it did not ask for (SIGSTOP): whatever used the terminal meanwhile
// may have changed its mode and its screen, so both are set up again and all is drawn.
void TerminalBackend::takeBackAfterStop() {
    if (waitForForeground(outputFd_))
        signals_.takeWakes(); // the continue to the foreground; the size is taken afresh below
    setMode(Mode::Program);
    takeTerminalSize();
    if (takenOver_)
        takeOver();
}

bool TerminalBackend::isStopKey(const Event& event) const {
    const auto* key = std::get_if<KeyEvent>(&event);
    return key && stopKey_ && *key == *stopKey_;
}

void TerminalBackend::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(outputFd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the terminal is gone; there is no one left to tell
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace ui
