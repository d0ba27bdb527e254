#define NCURSES_WIDECHAR 1

#include "ui/terminal/terminal_backend.h"

#include "text/cp850.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>

namespace ui {
namespace {

// xterm mouse reporting: presses and releases (1000), moves with a button held (1002), in
// the SGR encoding (1006), which has no limit on the column.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// ncursesw shows characters beyond ASCII only under a UTF-8 locale.
void ensureUtf8Locale() {
    const auto isUtf8 = [] { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; };
    if (isUtf8())
        return;
    std::setlocale(LC_CTYPE, "");
    if (!isUtf8())
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::optional<termios> modeOf(int fd) {
    termios mode{};
    if (::tcgetattr(fd, &mode) != 0)
        return std::nullopt;
    return mode;
}

std::FILE* duplicateAsFile(int fd, const char* mode) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    std::FILE* file = copy < 0 ? nullptr : ::fdopen(copy, mode);
    if (!file) {
        const int error = errno;
        if (copy >= 0)
            ::close(copy);
        throw std::system_error(error, std::generic_category(), "terminal descriptor");
    }
    return file;
}

// A terminfo string without its "$<5>" padding marks, which only curses knows how to wait
// out: a signal handler writes these bytes as they are.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1))
        return {};
    std::string bytes;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* end = std::strchr(p, '>')) {
                p = end;
                continue;
            }
        }
        bytes += *p;
    }
    return bytes;
}

} // namespace

TerminalBackend::OwnedFd::~OwnedFd() {
    if (fd >= 0)
        ::close(fd);
}

TerminalBackend::TerminalBackend(const TerminalOptions& options) : TerminalBackend(options, -1) {}

TerminalBackend::TerminalBackend(const TerminalOptions& options, int ownedFd)
    : ownedFd_{ownedFd}, outputFd_(options.outputFd), shellMode_(modeOf(options.outputFd)),
      signals_(options.outputFd, shellMode_ ? &*shellMode_ : nullptr),
      input_(options.inputFd, options.escapeDelay) {
    ensureUtf8Locale();
    in_.reset(duplicateAsFile(options.inputFd, "r"));
    out_.reset(duplicateAsFile(options.outputFd, "w"));
    startCurses(options.terminalType);
}

std::unique_ptr<TerminalBackend> TerminalBackend::openControllingTerminal(Millis escapeDelay) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    TerminalOptions options;
    options.inputFd = tty >= 0 ? tty : STDIN_FILENO;
    options.outputFd = tty >= 0 ? tty : STDOUT_FILENO;
    options.escapeDelay = escapeDelay;
    return std::unique_ptr<TerminalBackend>(new TerminalBackend(options, tty));
}

void TerminalBackend::startCurses(const std::string& terminalType) {
    const char* fromEnvironment = std::getenv("TERM");
    const std::string name =
        !terminalType.empty() ? terminalType : (fromEnvironment ? fromEnvironment : "");
    // The terminal's own idea of its size wins over stale LINES and COLUMNS.
    use_env(TRUE);
    use_tioctl(TRUE);
    if (name.empty())
        throw std::runtime_error("TERM is not set, so the terminal's type is unknown");
    curses_ = newterm(name.c_str(), out_.get(), in_.get());
    if (!curses_)
        throw std::runtime_error("cannot use the terminal type '" + name + "'");
    if (capability("cup").empty()) {
        endwin();
        delscreen(curses_);
        curses_ = nullptr;
        throw std::runtime_error("the terminal type '" + name + "' cannot place the cursor");
    }
    raw();         // every key reaches the program, Ctrl+C and Ctrl+S included
    noecho();      // the program shows what is typed
    nonl();        // Enter arrives as CR
    typeahead(-1); // curses must not look at the input: the back end reads it
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    if (has_colors() && start_color() == OK)
        colours_.emplace(COLORS, COLOR_PAIRS);
    else
        colours_.emplace(0, 0);
    signals_.setResetBytes(capability("sgr0") + std::string(kMouseOff) + capability("cnorm") +
                           capability("rmkx") + capability("rmcup"));
    takeTerminalSize();
    send(kMouseOn);
}

TerminalBackend::~TerminalBackend() {
    if (!curses_)
        return;
    if (!suspended_) {
        send(kMouseOff);
        endwin();
    }
    delscreen(curses_);
}

void TerminalBackend::takeTerminalSize() {
    int rows = LINES, columns = COLS;
    winsize size{};
    if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        columns = size.ws_col;
    }
    if (rows != LINES || columns != COLS)
        resizeterm(rows, columns);
    layout_ = terminal::layoutFor(columns, rows);
    redrawAll();
}

void TerminalBackend::drawRow(int row, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, kScreenWidth - 1);
    if (first > last)
        return;
    cchar_t cells[kScreenWidth];
    for (int x = first; x <= last; ++x) {
        const Cell& cell = shown_.at(x, row);
        const terminal::CellStyle style = colours_->styleFor(cell.attr);
        if (style.define)
            init_extended_pair(style.define->pair, style.define->foreground,
                               style.define->background);
        const wchar_t glyph[] = {static_cast<wchar_t>(text::toUnicode(cell.ch)), L'\0'};
        const attr_t attributes =
            (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
        int pair = style.pair;
        setcchar(&cells[x - first], glyph, attributes, 0, &pair);
    }
    mvadd_wchnstr(row, first, cells, last - first + 1);
}

void TerminalBackend::redrawAll() {
    erase();
    if (layout_.rows == 0) {
        mvaddstr(0, 0, layout_.note.c_str());
        curs_set(0);
    } else {
        for (int row = 0; row < layout_.rows; ++row)
            drawRow(row, 0, kScreenWidth - 1);
        showCaret();
    }
    clearok(curscr, TRUE); // the terminal's contents are not to be trusted after a resize
    refresh();
}

void TerminalBackend::showCaret() {
    if (caret_ && caret_->y >= 0 && caret_->y < layout_.rows && caret_->x >= 0 &&
        caret_->x < kScreenWidth) {
        move(caret_->y, caret_->x);
        curs_set(1);
    } else {
        curs_set(0);
    }
}

void TerminalBackend::present(const ScreenBuffer& screen, std::span<const Span> changed,
                              std::optional<Point> caret) {
    shown_ = screen;
    caret_ = caret;
    if (suspended_ || layout_.rows == 0)
        return; // drawn whole on resume, or once the terminal is large enough
    for (const Span& span : changed)
        if (span.row >= 0 && span.row < layout_.rows)
            drawRow(span.row, span.first, span.last);
    showCaret();
    refresh();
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
            if (wakes.stopRequested && !suspended_)
                stopUntilContinued(); // the size is taken afresh on the way back
            else if (wakes.resized && !suspended_)
                takeTerminalSize();
        } else if (std::holds_alternative<terminal::InputReader::Rejected>(result)) {
            bell();
        } else if (const Event& event = std::get<Event>(result); accepts(event)) {
            return event;
        }
    }
}

Millis TerminalBackend::now() {
    return terminal::steadyNow();
}

void TerminalBackend::bell() {
    beep();
}

void TerminalBackend::suspend() {
    if (suspended_)
        return;
    send(kMouseOff);
    endwin();
    suspended_ = true;
    signals_.setStopsAtOnce(true);
}

void TerminalBackend::resume() {
    if (!suspended_)
        return;
    signals_.setStopsAtOnce(false);
    reset_prog_mode();
    suspended_ = false;
    signals_.takeWakes(); // the size is taken afresh below anyway
    takeTerminalSize();
    send(kMouseOn);
}

void TerminalBackend::stopUntilContinued() {
    // The shell gets its terminal back as from a program that ends (mouse reporting off, its
    // own screen and mode), and the program all of it again when continued.
    suspend();
    std::raise(SIGTSTP);
    resume();
}

void TerminalBackend::send(std::string_view bytes) {
    // Curses has flushed its own output by now: every drawing ends with a refresh.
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
