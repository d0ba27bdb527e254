#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// UTF-8, the encoding of the host's names, command lines and terminal, read and written in
// one place.

// The first character of `bytes`, read strictly: an overlong form, a surrogate or a value
// beyond U+10FFFF is malformed, like a stray continuation byte or a lead byte no character
// starts with.
struct Utf8Character {
    enum class Kind {
        Character,  // `value`, in `length` bytes
        Malformed,  // the first `length` bytes hold no character: the byte after them (a lead
                    // that broke off an unfinished character, say) may start one afresh
        Incomplete, // `bytes` end inside a character that is well formed so far
    };
    Kind kind = Kind::Incomplete;
    std::size_t length = 0;
    char32_t value = 0;
};
Utf8Character firstUtf8Character(std::string_view bytes);

void appendUtf8(std::string& out, char32_t character);

// Text from outside the program (a host file name, an environment value, a system message)
// as it may be shown on a terminal: each control character (C0, DEL, C1) and each byte that is
// no part of a well-formed character is written as \xHH, so that nothing in it can act on the
// terminal; every other character stays as it is.
std::string shownOnTerminal(std::string_view outside);

} // namespace text
