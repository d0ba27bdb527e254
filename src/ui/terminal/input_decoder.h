#pragma once

#include "ui/event.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui::terminal {

// A character code page 850 lacks, or broken UTF-8, was typed: dropped, with a bell.
struct Rejected {
    friend bool operator==(const Rejected&, const Rejected&) = default;
};
// What the terminal's input comes to: keys, mouse reports and rejected characters. Sequences
// that mean nothing here (unknown ones, mouse moves, control strings) come to nothing.
using DecodedInput = std::variant<Event, Rejected>;

// Decodes the terminal's bytes as they arrive, in one pass: each byte is looked at a bounded
// number of times, however long the sequence it belongs to, and no more than a key's longest
// sequence is ever held. A control string (OSC, DCS, APC, PM, SOS: a paste of any length) is
// swallowed up to its terminator without being held, and so is a sequence whose parameters
// run on past any key's. A pure function of the bytes fed and of where finish() is called.
class InputDecoder {
  public:
    // The next byte from the terminal.
    void feed(std::uint8_t byte);
    // The terminal stayed silent past the Esc delay, or its input ended: what is unfinished
    // is decided now. A lone Esc is the Esc key, Esc with one byte after it is Alt with that
    // key, and any other unfinished sequence is swallowed whole, so that no part of it can
    // ever turn into keys.
    void finish();
    // Whether bytes wait for the rest of their sequence (or for finish()).
    bool holdsUnfinished() const { return state_ != State::Held || !held_.empty(); }
    // What was decoded, oldest first; false when nothing is ready.
    bool take(DecodedInput& next);

  private:
    enum class State {
        Held,          // the bytes of a key's sequence so far, in held_
        ControlString, // inside one, after its first two bytes
        LongSequence,  // inside a CSI or SS3 sequence longer than any key's
    };

    void decodeHeld(bool moreMayFollow);
    void startLongSequence();
    void controlStringByte(std::uint8_t byte);
    void longSequenceByte(std::uint8_t byte);

    State state_ = State::Held;
    std::string held_;
    std::deque<DecodedInput> ready_;
    // In a control string: its opening byte, whether anything followed it, whether the last
    // byte was Esc (which may start its terminator, Esc \).
    char opener_ = 0;
    bool stringHasContent_ = false;
    bool afterEsc_ = false;
    // In a long sequence: SS3 rather than CSI, and whether its intermediate bytes began.
    bool ss3_ = false;
    bool inIntermediates_ = false;
};

// All of `bytes` as input that then ended: what a fuzzer or a table of cases drives.
std::vector<DecodedInput> decodeAll(std::string_view bytes);

} // namespace ui::terminal
