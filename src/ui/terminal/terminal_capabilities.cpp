#include "ui/terminal/terminal_capabilities.h"

#include <cstring>
#include <curses.h>
#include <stdexcept>
#include <term.h>

namespace ui::terminal {
namespace {

// A terminfo string without its "$<5>" padding marks, which only curses knows how to wait
// out: a signal handler writes these bytes as they are, and so does the back end.
std::string withoutPadding(const char* value) {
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

std::string stringOf(const char* name) {
    const char* value = tigetstr(name);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): terminfo's mark of a capability of another type
    if (value == nullptr || value == reinterpret_cast<char*>(-1))
        return {};
    return value;
}

std::string filledInNow(const std::string& capability, int first, int second) {
    if (capability.empty())
        return {};
    const char* value = tiparm(capability.c_str(), first, second);
    return value ? withoutPadding(value) : std::string();
}

// Reads the entry while it is the current terminal, then puts back whichever was current.
class TerminfoEntry {
  public:
    explicit TerminfoEntry(const std::string& type) : previous_(cur_term) {
        int error = 0;
        if (type.empty() || setupterm(type.c_str(), -1, &error) != OK)
            throw std::runtime_error("cannot use the terminal type '" + type + "'");
    }
    ~TerminfoEntry() { del_curterm(set_curterm(previous_)); }
    TerminfoEntry(const TerminfoEntry&) = delete;
    TerminfoEntry& operator=(const TerminfoEntry&) = delete;

  private:
    TERMINAL* previous_;
};

} // namespace

TerminalCapabilities TerminalCapabilities::of(const std::string& terminalType) {
    const TerminfoEntry entry(terminalType);
    TerminalCapabilities t;
    t.cursorAddress = stringOf("cup");
    if (t.cursorAddress.empty())
        throw std::runtime_error("the terminal type '" + terminalType +
                                 "' cannot place the cursor");
    t.columnAddress = stringOf("hpa");
    t.rowAddress = stringOf("vpa");
    t.parmRight = stringOf("cuf");
    t.parmLeft = stringOf("cub");
    t.parmUp = stringOf("cuu");
    t.parmDown = stringOf("cud");
    t.eraseChars = stringOf("ech");
    t.setForeground = stringOf("setaf");
    t.setBackground = stringOf("setab");
    t.colours = t.setForeground.empty() || t.setBackground.empty() ? 0 : tigetnum("colors");
    t.directColour = t.colours > 0 && (tigetflag("RGB") > 0 || t.colours >= 1 << 24);
    t.backgroundColourErase = tigetflag("bce") > 0;
    t.autoMargin = tigetflag("am") > 0;
    t.wrapsLate = tigetflag("xenl") > 0;
    for (auto [field, name] : {std::pair{&TerminalCapabilities::carriageReturn, "cr"},
                               {&TerminalCapabilities::lineDown, "cud1"},
                               {&TerminalCapabilities::lineUp, "cuu1"},
                               {&TerminalCapabilities::charLeft, "cub1"},
                               {&TerminalCapabilities::eraseToEndOfLine, "el"},
                               {&TerminalCapabilities::clearScreen, "clear"},
                               {&TerminalCapabilities::resetAttributes, "sgr0"},
                               {&TerminalCapabilities::boldOn, "bold"},
                               {&TerminalCapabilities::reverseOn, "rev"},
                               {&TerminalCapabilities::hideCursor, "civis"},
                               {&TerminalCapabilities::showCursor, "cnorm"},
                               {&TerminalCapabilities::keypadLocal, "rmkx"},
                               {&TerminalCapabilities::enterScreen, "smcup"},
                               {&TerminalCapabilities::leaveScreen, "rmcup"},
                               {&TerminalCapabilities::bellSound, "bel"},
                               {&TerminalCapabilities::enableAlternate, "enacs"},
                               {&TerminalCapabilities::enterAlternate, "smacs"},
                               {&TerminalCapabilities::exitAlternate, "rmacs"}})
        t.*field = withoutPadding(stringOf(name).c_str());
    t.alternateCharacters = stringOf("acsc"); // pairs of characters, no padding in it
    return t;
}

const std::string& TerminalCapabilities::filledIn(int which, const std::string& capability,
                                                  int first, int second) const {
    const std::uint64_t key = std::uint64_t(which) << 48 | std::uint64_t(first & 0xFFFFFF) << 24 |
                              std::uint64_t(second & 0xFFFFFF);
    const auto found = filled_.find(key);
    if (found != filled_.end())
        return found->second;
    return filled_[key] = filledInNow(capability, first, second);
}

void TerminalCapabilities::useDirectColour() {
    constexpr std::string_view kChannels = "%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm";
    setForeground = "\x1b[38;2;" + std::string(kChannels);
    setBackground = "\x1b[48;2;" + std::string(kChannels);
    directColour = true;
    filled_.clear();
}

const std::string& TerminalCapabilities::cursorTo(int row, int column) const {
    return filledIn(0, cursorAddress, row, column);
}
const std::string& TerminalCapabilities::toColumn(int column) const {
    return filledIn(1, columnAddress, column);
}
const std::string& TerminalCapabilities::toRow(int row) const {
    return filledIn(2, rowAddress, row);
}
const std::string& TerminalCapabilities::right(int n) const {
    return filledIn(3, parmRight, n);
}
const std::string& TerminalCapabilities::left(int n) const {
    return filledIn(4, parmLeft, n);
}
const std::string& TerminalCapabilities::up(int n) const {
    return filledIn(5, parmUp, n);
}
const std::string& TerminalCapabilities::down(int n) const {
    return filledIn(6, parmDown, n);
}
const std::string& TerminalCapabilities::eraseCharacters(int n) const {
    return filledIn(7, eraseChars, n);
}
const std::string& TerminalCapabilities::foreground(int colour) const {
    return filledIn(8, setForeground, colour);
}
const std::string& TerminalCapabilities::background(int colour) const {
    return filledIn(9, setBackground, colour);
}

} // namespace ui::terminal
