#pragma once

#include <chrono>
#include <variant>

namespace ui {

// Key codes of the key-down event. A key that types a character carries the character's
// code page 850 byte (a = 97, A = 65, "!" = 33) with `typed` set; any other key carries the
// key's code below, with `typed` clear, so a text box can tell "!" (33, typed) from PgUp (33).
// Alt+letter is the capital letter's code and Alt+digit the digit's, both with Alt and not
// typed; Ctrl+letter likewise with Ctrl.
namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112; // F1 to F12 are 112 to 123
inline constexpr int F10 = 121;
inline constexpr int F12 = 123;
} // namespace key

// Shift-state bits of the key-down event.
namespace shift {
inline constexpr int None = 0;
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
} // namespace shift

struct KeyEvent {
    int code = 0;
    int shift = shift::None;
    bool typed = false;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

struct MouseEvent {
    enum class Kind { Press, Release, Drag, WheelUp, WheelDown };
    Kind kind = Kind::Press;
    int x = 0, y = 0; // the screen cell
    int button = 1;   // 1 left, 2 middle, 3 right
    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// No input came before the deadline asked for.
struct TimedOut {
    friend bool operator==(const TimedOut&, const TimedOut&) = default;
};
// The input has ended and will bring nothing more (the terminal closed; a test's script ran
// dry).
struct InputEnded {
    friend bool operator==(const InputEnded&, const InputEnded&) = default;
};

using Event = std::variant<KeyEvent, MouseEvent, TimedOut, InputEnded>;

// Times on the back end's clock: milliseconds from an arbitrary start.
using Millis = std::chrono::milliseconds;

} // namespace ui
