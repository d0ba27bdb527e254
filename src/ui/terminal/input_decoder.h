#pragma once

#include "ui/event.h"

#include <cstddef>
#include <string_view>

namespace ui::terminal {

// What the bytes at the front of the terminal's input stand for.
struct Decoded {
    enum class Kind {
        Event,      // a key or a mouse report: `event`
        Swallowed,  // a sequence that means nothing here (unknown, or a mouse move): dropped
        Rejected,   // a character code page 850 lacks, or broken UTF-8: dropped with a bell
        Incomplete, // the start of something longer: wait for more bytes
    };
    Kind kind = Kind::Incomplete;
    std::size_t length = 0; // bytes used up; 0 only when Incomplete
    Event event{};
};

// Decodes the first key, mouse report or character of `bytes`. `moreMayFollow` says whether
// the terminal may still send the rest of a sequence (the Esc delay has not run out): while it
// does, a lone Esc or an unfinished sequence is Incomplete; once it has, a lone Esc is the Esc
// key, Esc with one byte after it is Alt with that key, and any other unfinished sequence is
// swallowed whole, so that no part of it can ever turn into keys.
Decoded decodeInput(std::string_view bytes, bool moreMayFollow);

} // namespace ui::terminal
