#include "support/case_name.h"
#include "support/pseudo_terminal.h"
#include "support/virtual_terminal.h"
#include "ui/screen_diff.h"
#include "ui/terminal/event_printing.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/terminal/terminal_capabilities.h"

#include <csignal>
#include <cstring>
#include <curses.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using ui::Event;
using ui::KeyEvent;
using ui::MouseEvent;
using ui::TerminalBackend;
using ui::terminal::PseudoTerminal;
using namespace std::chrono_literals;
using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// Alt as Esc and the key, the terminal's own setting saved first; and that setting put back.
constexpr std::string_view kEscapeAltOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kEscapeAltBack = "\x1b[?1036r";

bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

bool sameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

termios modeOf(int fd) {
    termios mode{};
    EXPECT_EQ(::tcgetattr(fd, &mode), 0);
    return mode;
}

// What the terminal still holds for the program to read, in canonical mode up to a newline.
std::string unreadInput(int fd) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 1000) <= 0)
        return {};
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

ui::TerminalOptions optionsFor(const PseudoTerminal& pty, std::string type = "xterm-256color") {
    ui::TerminalOptions options;
    options.inputFd = options.outputFd = pty.slave();
    options.terminalType = std::move(type);
    return options;
}

// A back end on an 80 x 25 pseudo terminal, with what it sent on starting already read.
class TerminalBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shellMode_ = modeOf(pty_.slave());
        backend_ = std::make_unique<TerminalBackend>(optionsFor(pty_));
        started_ = pty_.drain();
    }

    Event next() { return backend_->waitEvent(std::nullopt); }

    // Presents `screen` with all of it listed as changed, and returns what was sent.
    std::string presentWhole(const ui::ScreenBuffer& screen) {
        std::vector<ui::Span> all;
        for (int row = 0; row < ui::kScreenHeight; ++row)
            all.push_back({row, 0, ui::kScreenWidth - 1});
        backend_->present(screen, all, std::nullopt);
        return pty_.drain();
    }

    PseudoTerminal pty_{80, 25};
    termios shellMode_{};
    std::unique_ptr<TerminalBackend> backend_;
    std::string started_;
};

TEST(TerminalBackendStart, AnUnusableTerminalTypeIsReportedClearly) {
    const std::pair<std::string, std::string> cases[] = {
        {"no-such-terminal", "cannot use the terminal type 'no-such-terminal'"},
        {"dumb", "the terminal type 'dumb' cannot place the cursor"},
    };
    for (const auto& [type, message] : cases) {
        PseudoTerminal pty(80, 25);
        const termios before = modeOf(pty.slave());
        try {
            TerminalBackend backend(optionsFor(pty, type));
            ADD_FAILURE() << type << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_TRUE(sameMode(modeOf(pty.slave()), before)) << type;
    }
}

TEST(TerminalBackendStart, KeysTypedBeforeTheStartAreKept) {
    PseudoTerminal pty(80, 25);
    pty.type("xy"); // typed while the program was starting, as the terminal was still cooked
    TerminalBackend backend(optionsFor(pty));
    EXPECT_EQ(backend.waitEvent(std::nullopt), Event(KeyEvent{'x', 0, true}));
    EXPECT_EQ(backend.waitEvent(std::nullopt), Event(KeyEvent{'y', 0, true}));
}

// A screen with something on every row, in two colours.
ui::ScreenBuffer sampleScreen() {
    ui::ScreenBuffer screen;
    for (int y = 0; y < ui::kScreenHeight; ++y)
        for (int x = 0; x < ui::kScreenWidth; ++x)
            screen.at(x, y) = {static_cast<std::uint8_t>(x == y ? 'a' + y : ' '),
                               ui::attribute(y % 2 ? ui::Blue : ui::Black, ui::LightGrey)};
    return screen;
}

TEST_F(TerminalBackendTest, SendsNothingUntilTheFirstFrameThenTakesTheTerminalOverWithIt) {
    EXPECT_EQ(started_, "");
    EXPECT_FALSE(sameMode(modeOf(pty_.slave()), shellMode_)); // keys are read raw at once
    const ui::ScreenBuffer screen = sampleScreen();
    const std::string sent = presentWhole(screen);
    // The program's screen, the mouse and Alt, then the frame, which is all that is drawn.
    const std::string takeOver =
        ui::terminal::TerminalCapabilities::of("xterm-256color").enterScreen +
        std::string(kMouseOn) + std::string(kEscapeAltOn);
    ASSERT_TRUE(sent.starts_with(takeOver));
    ui::terminal::VirtualTerminal terminal(80, 25);
    terminal.feed(sent.substr(takeOver.size()));
    for (int y = 0; y < ui::kScreenHeight; ++y) {
        std::u32string row(80, U' ');
        row[static_cast<std::size_t>(y)] = U'a' + static_cast<char32_t>(y);
        EXPECT_EQ(terminal.text(y), row);
        // On 256 colours, the PC's own.
        EXPECT_EQ(terminal.at(40, y).background,
                  ui::terminal::nearestIndexedColour(y % 2 ? ui::Blue : ui::Black));
    }
    backend_.reset();
    EXPECT_TRUE(contains(pty_.drain(), kMouseOff));
    EXPECT_TRUE(sameMode(modeOf(pty_.slave()), shellMode_));
}

TEST_F(TerminalBackendTest, DecodesTypedKeysAndMouseReports) {
    pty_.type("\x1b[21~!\x1bh\x1b[5~\x1b[<0;5;3M");
    EXPECT_EQ(next(), Event(KeyEvent{ui::key::F10, 0, false}));
    EXPECT_EQ(next(), Event(KeyEvent{'!', 0, true}));
    EXPECT_EQ(next(), Event(KeyEvent{'H', ui::shift::Alt, false}));
    EXPECT_EQ(next(), Event(KeyEvent{ui::key::PageUp, 0, false}));
    EXPECT_EQ(next(), Event(MouseEvent{MouseEvent::Kind::Press, 4, 2, 1}));
}

TEST_F(TerminalBackendTest, EscAloneAnswersOnceTheDelayHasPassed) {
    pty_.type("\x1b");
    EXPECT_EQ(next(), Event(KeyEvent{ui::key::Escape, 0, false}));
}

// Waits until the terminal holds `count` bytes for the program to read: what the master side
// writes reaches the slave side a moment later.
void waitUntilWaiting(const PseudoTerminal& pty, int count) {
    int waiting = 0;
    for (int i = 0; i < 1000 && waiting < count; ++i) {
        ::ioctl(pty.slave(), FIONREAD, &waiting);
        if (waiting < count)
            std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(waiting, count) << "the typed bytes never arrived";
}

TEST(TerminalBackendInput, BytesAlreadyWaitingCompleteASequenceHoweverLateTheyAreRead) {
    // With no Esc delay at all, every Esc read finds its delay run out, as it does when this
    // process is kept from running for a moment after reading it.
    PseudoTerminal pty(80, 25);
    auto options = optionsFor(pty);
    options.escapeDelay = 0ms;
    TerminalBackend backend(options);
    const std::string typed = "\x1b[21~\x1b[<0;5;3M\x1bh";
    pty.type(typed);
    waitUntilWaiting(pty, static_cast<int>(typed.size()));
    EXPECT_EQ(backend.waitEvent(std::nullopt), Event(KeyEvent{ui::key::F10, 0, false}));
    EXPECT_EQ(backend.waitEvent(std::nullopt), Event(MouseEvent{MouseEvent::Kind::Press, 4, 2, 1}));
    EXPECT_EQ(backend.waitEvent(std::nullopt), Event(KeyEvent{'H', ui::shift::Alt, false}));
    pty.type("\x1b"); // and a terminal that stays silent after it sends the Esc key
    EXPECT_EQ(backend.waitEvent(std::nullopt), Event(KeyEvent{ui::key::Escape, 0, false}));
}

TEST(TerminalBackendInput, APastedControlStringOfAnyLengthHoldsUpNoKeyAfterIt) {
    PseudoTerminal pty(80, 25);
    TerminalBackend backend(optionsFor(pty));
    // The paste fills the terminal faster than it is read, so it is typed alongside.
    std::thread paste([&] { pty.type("\x1b]52;c;" + std::string(300 * 1024, 'p') + "\x07x"); });
    // A deadline ten times what reading the paste byte by byte takes here: input decoded
    // afresh from the paste's start at each byte is held up for most of a minute instead.
    const auto event = backend.waitEvent(backend.now() + 15s);
    paste.join();
    EXPECT_EQ(event, Event(KeyEvent{'x', 0, true}));
}

TEST_F(TerminalBackendTest, TimesOutAtTheDeadline) {
    EXPECT_EQ(backend_->waitEvent(backend_->now() + 20ms), Event(ui::TimedOut{}));
    pty_.type("\x1b[");
    EXPECT_EQ(backend_->waitEvent(backend_->now()), Event(ui::TimedOut{}));
    pty_.type("A"); // the sequence survives the timeout
    EXPECT_EQ(next(), Event(KeyEvent{ui::key::Up, 0, false}));
}

TEST_F(TerminalBackendTest, ACharacterCodePage850LacksRingsTheBellAndIsDropped) {
    pty_.type("\xe2\x82\xac"
              "a");
    EXPECT_EQ(next(), Event(KeyEvent{'a', 0, true}));
    EXPECT_TRUE(contains(pty_.drain(), "\a"));
}

TEST_F(TerminalBackendTest, MouseReportsOutsideTheScreenAreDropped) {
    pty_.type("\x1b[<0;81;1M\x1b[<0;1;26Mx");
    EXPECT_EQ(next(), Event(KeyEvent{'x', 0, true}));
}

TEST_F(TerminalBackendTest, InputEndsWhenTheTerminalHangsUp) {
    pty_.hangUp();
    EXPECT_EQ(next(), Event(ui::InputEnded{}));
    EXPECT_EQ(next(), Event(ui::InputEnded{}));
}

TEST_F(TerminalBackendTest, TypedAheadKeysSurviveAHandOverAndTheEnd) {
    pty_.type("ab");
    presentWhole(sampleScreen());
    backend_->suspend();
    EXPECT_TRUE(contains(pty_.drain(), kMouseOff));
    EXPECT_TRUE(sameMode(modeOf(pty_.slave()), shellMode_));
    backend_->resume();
    EXPECT_TRUE(contains(pty_.drain(), kMouseOn));
    EXPECT_EQ(next(), Event(KeyEvent{'a', 0, true}));
    EXPECT_EQ(next(), Event(KeyEvent{'b', 0, true}));
    pty_.type("left\n");
    backend_.reset();
    EXPECT_EQ(unreadInput(pty_.slave()), "left\n");
}

TEST_F(TerminalBackendTest, ShowsCodePage850AsUtf8AndNeverSendsAByteOfATextRaw) {
    ui::ScreenBuffer screen;
    const std::string text = "\xda\xc4\xbf Caf\x82 \x1b[2J\x07";
    for (std::size_t i = 0; i < text.size(); ++i)
        screen.at(static_cast<int>(i), 3) = {static_cast<std::uint8_t>(text[i]), 0x1F};
    const std::string sent = presentWhole(screen);
    ui::terminal::VirtualTerminal terminal(80, 25);
    terminal.feed(sent);
    EXPECT_TRUE(terminal.text(3).starts_with(U"┌─┐ Café ←[2J• "));
    EXPECT_FALSE(contains(sent, "\a"));
}

TEST(TerminalBackendCharset, InAsciiLinesAreDrawnFromTheAlternateSetAndAsciiIsLeftAfter) {
    for (const char* type : {"xterm-256color", "linux", "vt100"}) {
        PseudoTerminal pty(80, 25);
        auto options = optionsFor(pty, type);
        options.charset = ui::terminal::Charset::Ascii;
        auto backend = std::make_unique<TerminalBackend>(options);
        ui::ScreenBuffer screen;
        const std::string text = "\xda\xc4\xbf Caf\x82 \xcd\xba\xda";
        for (std::size_t i = 0; i < text.size(); ++i)
            screen.at(static_cast<int>(i), 3) = {static_cast<std::uint8_t>(text[i]), 0x1F};
        const auto whole = ui::wholeScreen();
        backend->present(screen, whole, std::nullopt);
        std::string sent = pty.drain();
        ui::terminal::VirtualTerminal terminal(80, 25);
        terminal.feed(sent);
        EXPECT_TRUE(terminal.text(3).starts_with(U"┌─┐ Cafe ─│┌")) << type;
        backend.reset();
        const std::string givenBack = pty.drain();
        terminal.feed(givenBack + "\r\nqx"); // the shell's text, after the program
        EXPECT_EQ(terminal.text(terminal.cursor().y).substr(0, 2), U"qx") << type;
        sent += givenBack;
        EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](char b) { return b & 0x80; }))
            << type;
    }
}

TEST_F(TerminalBackendTest, DrawsOnlyTheChangedSpansAndRedrawsAllAfterAHandOver) {
    ui::ScreenBuffer screen;
    presentWhole(screen);
    screen.at(10, 5).ch = 'Q';
    screen.at(10, 12).ch = 'Z'; // changed, but not listed: must not be drawn
    const ui::Span changed[] = {{5, 10, 10}};
    backend_->present(screen, changed, std::nullopt);
    const std::string sent = pty_.drain();
    EXPECT_TRUE(contains(sent, "Q"));
    EXPECT_FALSE(contains(sent, "Z"));
    EXPECT_LT(sent.size(), 100u); // a whole screen is thousands
    backend_->suspend();
    backend_->resume(); // the kept screen comes back whole
    EXPECT_TRUE(contains(pty_.drain(), "Z"));
}

TEST_F(TerminalBackendTest, TooSmallATerminalShowsTheNoteAndTakesNoKeysUntilEnlarged) {
    ui::ScreenBuffer screen;
    screen.at(0, 0).ch = 'M';
    presentWhole(screen);
    pty_.resize(60, 20);
    std::raise(SIGWINCH);
    pty_.type("k");
    EXPECT_EQ(backend_->waitEvent(backend_->now() + 100ms), Event(ui::TimedOut{}));
    const std::string small = pty_.drain();
    EXPECT_TRUE(contains(small, "(now 60 x 20)"));
    EXPECT_TRUE(contains(small, "\a"));
    pty_.resize(80, 24);
    std::raise(SIGWINCH);
    pty_.type("k");
    EXPECT_EQ(next(), Event(KeyEvent{'k', 0, true}));
    EXPECT_TRUE(contains(pty_.drain(), "M"));
}

// What xterm-256color's terminfo gives for handing the terminal back: the cursor shown, the
// keypad local, the shell's screen (besides the mouse and Alt, which terminfo does not know).
constexpr std::string_view kCursorOn = "\x1b[?25h";
constexpr std::string_view kKeypadLocal = "\x1b[?1l\x1b>";
constexpr std::string_view kShellScreen = "\x1b[?1049l";
constexpr std::string_view kProgramScreen = "\x1b[?1049h";

// Whether `sent` ends by giving the terminal back: after the last mouse on, everything that
// undoes what the program changed.
::testing::AssertionResult givesTheTerminalBack(std::string_view sent) {
    const auto lastOn = sent.rfind(kMouseOn);
    if (lastOn == std::string_view::npos)
        return ::testing::AssertionFailure() << "the mouse was never on";
    const auto after = sent.substr(lastOn);
    for (const auto bytes : {kMouseOff, kEscapeAltBack, kCursorOn, kKeypadLocal, kShellScreen})
        if (!contains(after, bytes))
            return ::testing::AssertionFailure()
                   << "missing " << ::testing::PrintToString(std::string(bytes));
    return ::testing::AssertionSuccess();
}

TEST_F(TerminalBackendTest, EveryHandOverGivesTheWholeTerminalBack) {
    const std::string takenOver = presentWhole(sampleScreen());
    backend_->suspend();
    EXPECT_TRUE(givesTheTerminalBack(takenOver + pty_.drain()));
    backend_->resume();
    const std::string resumed = pty_.drain();
    backend_.reset();
    EXPECT_TRUE(givesTheTerminalBack(resumed + pty_.drain()));
}

TEST_F(TerminalBackendTest, ShowingOutsideGivesTheScreenBackUntilAKeyThenTheProgramsAgain) {
    const std::string takenOver = presentWhole(sampleScreen());
    pty_.type("\x1b[<0;5;3Mkx"); // a click is no key; the key is taken, what follows is not
    backend_->showOutsideUntilKey();
    const std::string sent = pty_.drain();
    const auto backAgain = sent.find(kProgramScreen);
    ASSERT_NE(backAgain, std::string::npos);
    EXPECT_TRUE(givesTheTerminalBack(takenOver + sent.substr(0, backAgain)));
    ui::terminal::VirtualTerminal terminal(80, 25);
    terminal.feed(sent.substr(backAgain));
    EXPECT_EQ(terminal.text(7)[7], U'h'); // the frame drawn again
    EXPECT_EQ(next(), Event(KeyEvent{'x', 0, true}));
}

// Ends a child process holding a back end by `signal`, and checks the terminal it leaves.
class TerminalBackendSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminalBackendSignalTest, RestoresTheTerminalThenTakesTheDefaultAction) {
    const int signal = GetParam();
    PseudoTerminal pty(80, 25);
    const termios shellMode = modeOf(pty.slave());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        TerminalBackend backend(optionsFor(pty));
        backend.present(sampleScreen(), {}, std::nullopt);
        std::raise(signal);
        ::_exit(0); // not reached when the signal ends the process
    }
    int status = 0;
    std::string sent;
    while (::waitpid(child, &status, WNOHANG) == 0)
        sent += pty.drain(10ms);
    sent += pty.drain(10ms);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(givesTheTerminalBack(sent));
    EXPECT_TRUE(sameMode(modeOf(pty.slave()), shellMode));
}

TEST(TerminalBackendSignal, BeforeTheFirstFrameOnlyTheModeIsRestored) {
    PseudoTerminal pty(80, 25);
    const termios shellMode = modeOf(pty.slave());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TerminalBackend backend(optionsFor(pty));
        std::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    std::string sent;
    while (::waitpid(child, &status, WNOHANG) == 0)
        sent += pty.drain(10ms);
    sent += pty.drain(10ms);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(sent, "");
    EXPECT_TRUE(sameMode(modeOf(pty.slave()), shellMode));
}

// A hang-up ignored as nohup ignores it stays ignored while the back end holds the terminal
// and after, and the signals held before are held as before.
TEST(TerminalBackendSignal, ASignalIgnoredBeforeStaysIgnoredAndTheHeldStayHeld) {
    PseudoTerminal pty(80, 25);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGHUP, SIG_IGN);
        sigset_t held, before, during, after;
        sigemptyset(&held);
        sigaddset(&held, SIGUSR2);
        ::sigprocmask(SIG_SETMASK, &held, &before);
        {
            TerminalBackend backend(optionsFor(pty));
            backend.present(sampleScreen(), {}, std::nullopt);
            std::raise(SIGHUP);
            ::sigprocmask(SIG_SETMASK, nullptr, &during);
        }
        std::raise(SIGHUP);
        ::sigprocmask(SIG_SETMASK, nullptr, &after);
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        const bool heldAsBefore =
            sigismember(&during, SIGUSR2) == 1 && sigismember(&during, SIGTERM) == 0 &&
            sigismember(&after, SIGUSR2) == 1 && sigismember(&after, SIGTERM) == 0;
        ::_exit(heldAsBefore && now.sa_handler == SIG_IGN ? 0 : 2);
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0)
        pty.drain(10ms);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Every signal whose default ends the process, the crash signals included.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, TerminalBackendSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
                                           SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                           SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX, SIGSEGV,
                                           SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS),
                         [](const auto& info) {
                             const char* name = sigabbrev_np(info.param);
                             return name ? std::string(name) : "RT" + std::to_string(info.param);
                         });

// In a process of its own: a back end that shows "Q" and waits for keys until an Enter.
[[noreturn]] void showQUntilEnter(const PseudoTerminal& pty) {
    TerminalBackend backend(optionsFor(pty));
    ui::ScreenBuffer screen;
    screen.at(0, 0).ch = 'Q';
    std::vector<ui::Span> all;
    for (int row = 0; row < ui::kScreenHeight; ++row)
        all.push_back({row, 0, ui::kScreenWidth - 1});
    backend.present(screen, all, std::nullopt);
    while (backend.waitEvent(std::nullopt) != Event(KeyEvent{ui::key::Enter, 0, false})) {
    }
    ::_exit(0);
}

// A child process that shows "Q" until an Enter, in a group of its own whose parent is
// outside it, as job control stops such a group. With `inASession`, the child is a session
// that waits for the program, which runs in its own child, as quorv's session around the menu.
pid_t waitingProgram(const PseudoTerminal& pty, bool inASession = false) {
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    ::setpgid(0, 0);
    if (!inASession)
        showQUntilEnter(pty);
    const pid_t menu = ::fork();
    if (menu == 0)
        showQUntilEnter(pty);
    int status = 0;
    while (::waitpid(menu, &status, 0) < 0 && errno == EINTR) {
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// What the program sends until it has sent `text`, or for ten seconds when it never does.
std::string drainUntil(PseudoTerminal& pty, std::string_view text) {
    std::string sent;
    for (int tries = 0; tries < 1000 && !contains(sent, text); ++tries)
        sent += pty.drain(10ms);
    EXPECT_TRUE(contains(sent, text)) << "never sent: " << text;
    return sent;
}

// The status of the child's next stop or end (waitpid with WUNTRACED), or none after ten
// seconds, when its whole group is killed so that no test waits for it any longer.
std::optional<int> nextStatusOf(pid_t child) {
    for (int tries = 0; tries < 1000; ++tries) {
        int status = 0;
        if (::waitpid(child, &status, WUNTRACED | WNOHANG) == child)
            return status;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(-child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ADD_FAILURE() << "the child neither stopped nor ended";
    return std::nullopt;
}

// A stop of the program, waiting while it shows "Q", and its going on: a stop it can catch
// gives the terminal back to the shell until then; any stop draws the whole screen again.
struct StopCase {
    const char* name;
    bool inASession; // the program in a session that waits for it, as quorv runs the menu
    std::function<void(PseudoTerminal&, pid_t)> stop;
    bool givesTheTerminalBack; // the shell's mode and screen back while stopped
    std::vector<std::string_view> sentWhenContinued;
};

class TerminalBackendStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(TerminalBackendStop, TheProgramStopsAndIsDrawnAgainWhenContinued) {
    const StopCase& c = GetParam();
    PseudoTerminal pty(80, 25);
    const termios shellMode = modeOf(pty.slave());
    const pid_t child = waitingProgram(pty, c.inASession);
    ASSERT_GT(child, 0);
    const std::string started = drainUntil(pty, "Q");

    c.stop(pty, child);
    const auto stopped = nextStatusOf(child);
    ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << "status " << stopped.value_or(-1);
    const std::string whileStopped = started + pty.drain(10ms);
    if (c.givesTheTerminalBack) {
        EXPECT_TRUE(givesTheTerminalBack(whileStopped));
        EXPECT_TRUE(sameMode(modeOf(pty.slave()), shellMode));
    }

    ::kill(-child, SIGCONT); // as the shell's fg continues the job
    const std::string continued = drainUntil(pty, "Q");
    for (const auto sent : c.sentWhenContinued)
        EXPECT_TRUE(contains(continued, sent)) << ::testing::PrintToString(std::string(sent));
    if (c.givesTheTerminalBack) {
        EXPECT_FALSE(sameMode(modeOf(pty.slave()), shellMode));
    }

    pty.type("\r");
    const auto ended = nextStatusOf(child);
    EXPECT_TRUE(ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0)
        << "status " << ended.value_or(-1);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, TerminalBackendStop,
    ::testing::Values(
        // Ctrl+Z reaches the program as a byte while it reads raw; the session stops too.
        StopCase{"CtrlZStopsTheWholeJob",
                 true,
                 [](PseudoTerminal& pty, pid_t) { pty.type("\x1a"); },
                 true,
                 {kProgramScreen}},
        // SIGSTOP cannot be caught: the terminal stays as the program left it.
        StopCase{"AStopFromOutside",
                 false,
                 [](PseudoTerminal&, pid_t p) { ::kill(p, SIGSTOP); },
                 false,
                 {kProgramScreen}},
        StopCase{"ATerminalStopSignal",
                 false,
                 [](PseudoTerminal&, pid_t p) { ::kill(p, SIGTSTP); },
                 true,
                 {kProgramScreen, kMouseOn}}),
    ::testing::PrintToStringParamName());

// A shell stand-in whose terminal is the pseudo terminal starts the program as a background
// job: it must stop (SIGTTOU) before it reads, sets or draws on the terminal, and go on
// once the shell makes it the foreground.
TEST(TerminalBackendStart, StartedInTheBackgroundItWaitsStoppedForTheForeground) {
    PseudoTerminal pty(80, 25);
    const pid_t shell = ::fork();
    ASSERT_GE(shell, 0);
    if (shell == 0) {
        ::setsid();
        if (::ioctl(pty.slave(), TIOCSCTTY, 0) != 0)
            ::_exit(10);
        const pid_t job = ::fork();
        if (job == 0) {
            ::setpgid(0, 0);
            showQUntilEnter(pty);
        }
        ::setpgid(job, job);
        int status = 0;
        if (::waitpid(job, &status, WUNTRACED) != job || !WIFSTOPPED(status) ||
            WSTOPSIG(status) != SIGTTOU) {
            ::kill(-job, SIGKILL);
            ::_exit(11);
        }
        ::signal(SIGTTOU, SIG_IGN); // the shell hands the terminal over from where it stands
        if (::tcsetpgrp(pty.slave(), job) != 0)
            ::_exit(12);
        ::kill(-job, SIGCONT);
        ::waitpid(job, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 13);
    }
    const std::string drawn = drainUntil(pty, "Q");
    EXPECT_TRUE(contains(drawn, kProgramScreen));
    pty.type("\r");
    const auto ended = nextStatusOf(shell);
    EXPECT_TRUE(ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0)
        << "exit status " << ended.value_or(-1);
}

// A background job whose starter has gone (`sh -c 'quorv &'` once sh has ended) is an orphaned
// group: the system discards its stops, and no shell will ever bring it to the foreground. It
// must say so and end, not wait for ever.
TEST(TerminalBackendStart, StartedInTheBackgroundOfAGoneStarterItEndsWithAMessage) {
    PseudoTerminal pty(80, 25);
    int report[2], gone[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(gone), 0);
    const pid_t shell = ::fork();
    ASSERT_GE(shell, 0);
    if (shell == 0) {
        ::setsid();
        if (::ioctl(pty.slave(), TIOCSCTTY, 0) != 0)
            ::_exit(10);
        const pid_t starter = ::fork();
        if (starter == 0) {
            ::setpgid(0, 0);
            if (::fork() != 0)
                ::_exit(0); // the starter ends at once, its job left in the background
            // Until the shell has reaped it, the starter still counts as one of the group.
            char reaped = 0;
            if (::read(gone[0], &reaped, 1) != 1)
                ::_exit(11);
            const pid_t group = ::getpgrp();
            [[maybe_unused]] auto sent = ::write(report[1], &group, sizeof group);
            char outcome = 'w'; // waits for ever
            try {
                TerminalBackend backend(optionsFor(pty));
                outcome = 's'; // started
            } catch (const std::runtime_error& e) {
                outcome = std::string(e.what()) == "the terminal belongs to another job, and no "
                                                   "shell is left to hand it over"
                              ? 'm'
                              : 'o';
            }
            sent = ::write(report[1], &outcome, 1);
            ::_exit(0);
        }
        ::waitpid(starter, nullptr, 0);
        [[maybe_unused]] auto told = ::write(gone[1], "r", 1);
        ::pause(); // the session keeps its terminal until the test ends it
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(gone[0]);
    ::close(gone[1]);
    pid_t group = 0;
    ASSERT_EQ(::read(report[0], &group, sizeof group), ssize_t(sizeof group));
    pollfd ready{report[0], POLLIN, 0};
    char outcome = 'w';
    if (::poll(&ready, 1, 10000) == 1)
        ASSERT_EQ(::read(report[0], &outcome, 1), 1);
    else
        ::kill(-group, SIGKILL);
    ::close(report[0]);
    ::kill(shell, SIGKILL);
    ::waitpid(shell, nullptr, 0);
    EXPECT_EQ(outcome, 'm') << "w: waited for ever, s: started, o: another error";
}

// While the shell's screen is shown until a key, Ctrl+Z stops the job as it does elsewhere: it
// is no key that ends the wait, which goes on once the job is continued.
TEST(TerminalBackendStop, CtrlZWhileTheShellsScreenIsShownStopsTheJobAndTheWaitGoesOn) {
    PseudoTerminal pty(80, 25);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setpgid(0, 0);
        TerminalBackend backend(optionsFor(pty));
        backend.present(sampleScreen(), {}, std::nullopt);
        backend.showOutsideUntilKey();
        ::_exit(backend.waitEvent(std::nullopt) == Event(KeyEvent{'y', 0, true}) ? 0 : 1);
    }
    drainUntil(pty, kMouseOff); // the terminal given back
    pty.type("\x1a");
    const auto stopped = nextStatusOf(child);
    ASSERT_TRUE(stopped && WIFSTOPPED(*stopped));
    ::kill(child, SIGCONT);
    pty.type("xy"); // x ends the wait; y is the next key
    drainUntil(pty, kMouseOn);
    const auto ended = nextStatusOf(child);
    EXPECT_TRUE(ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0);
}

// Stopped (by Ctrl+Z, or by SIGSTOP from outside), continued in the background (bg), where it
// waits stopped again, then brought to the foreground (fg): it takes the terminal again once,
// drawn once.
TEST(TerminalBackendStop, AfterBgThenFgItIsDrawnOnce) {
    for (const int stop : {SIGTSTP, SIGSTOP}) {
        PseudoTerminal pty(80, 25);
        int shown[2]; // the test's word to the shell that Q is shown
        ASSERT_EQ(::pipe(shown), 0);
        const pid_t shell = ::fork();
        ASSERT_GE(shell, 0);
        if (shell == 0) {
            ::setsid();
            ::signal(SIGTTOU, SIG_IGN); // the shell hands the terminal over from where it stands
            if (::ioctl(pty.slave(), TIOCSCTTY, 0) != 0)
                ::_exit(10);
            const pid_t job = ::fork();
            if (job == 0) {
                ::signal(SIGTTOU, SIG_DFL);
                ::setpgid(0, 0);
                showQUntilEnter(pty);
            }
            ::setpgid(job, job);
            int status = 0;
            const auto stopsOn = [&](int signal) {
                return ::waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status) &&
                       WSTOPSIG(status) == signal;
            };
            if (::tcsetpgrp(pty.slave(), job) != 0)
                ::_exit(11);
            if (stop == SIGSTOP) {
                char drawn = 0;
                if (::read(shown[0], &drawn, 1) != 1)
                    ::_exit(12);
                ::kill(-job, SIGSTOP);
            }
            if (!stopsOn(stop))
                ::_exit(13);
            ::tcsetpgrp(pty.slave(), ::getpgrp());
            ::kill(-job, SIGCONT); // bg
            if (!stopsOn(SIGTTOU))
                ::_exit(14);
            ::tcsetpgrp(pty.slave(), job);
            ::kill(-job, SIGCONT); // fg
            ::waitpid(job, &status, 0);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 15);
        }
        drainUntil(pty, "Q");
        if (stop == SIGTSTP)
            pty.type("\x1a");
        [[maybe_unused]] auto told = ::write(shown[1], "q", 1);
        ::close(shown[0]);
        ::close(shown[1]);
        std::string continued = drainUntil(pty, kProgramScreen);
        continued += pty.drain(300ms);
        EXPECT_EQ(continued.find(kProgramScreen), continued.rfind(kProgramScreen))
            << sigabbrev_np(stop);
        pty.type("\r");
        const auto ended = nextStatusOf(shell);
        EXPECT_TRUE(ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0)
            << sigabbrev_np(stop) << " exit status " << ended.value_or(-1);
    }
}

TEST(TerminalBackendStop, CtrlZGivesTheTerminalBackWhileStoppedAndTakesItAgainRedrawn) {
    PseudoTerminal pty(80, 25);
    const termios shellMode = modeOf(pty.slave());
    const pid_t child = waitingProgram(pty);
    ASSERT_GT(child, 0);
    std::string started;
    while (!contains(started, "Q"))
        started += pty.drain(10ms);

    ::kill(child, SIGTSTP);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "exit status " << status;
    EXPECT_TRUE(givesTheTerminalBack(started + pty.drain(10ms)));
    EXPECT_TRUE(sameMode(modeOf(pty.slave()), shellMode));

    ::kill(child, SIGCONT);
    std::string continued;
    while (!contains(continued, "Q"))
        continued += pty.drain(10ms);
    EXPECT_TRUE(contains(continued, kProgramScreen));
    EXPECT_TRUE(contains(continued, kMouseOn));
    EXPECT_FALSE(sameMode(modeOf(pty.slave()), shellMode));

    pty.type("\r");
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
}

} // namespace
