#include "ui/terminal/event_printing.h"
#include "ui/terminal/input_decoder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using ui::KeyEvent;
using ui::MouseEvent;
using ui::terminal::InputDecoder;
namespace key = ui::key;
namespace shift = ui::shift;

// What a run of input comes to: keys, mouse reports, and a bell for each rejected character.
struct Bell {
    friend bool operator==(const Bell&, const Bell&) = default;
};
using Item = std::variant<KeyEvent, MouseEvent, Bell>;

void PrintTo(const Bell&, std::ostream* os) {
    *os << "bell";
}

Item itemOf(const ui::terminal::DecodedInput& decoded) {
    if (std::holds_alternative<ui::terminal::Rejected>(decoded))
        return Bell{};
    const auto& event = std::get<ui::Event>(decoded);
    if (const auto* k = std::get_if<KeyEvent>(&event))
        return *k;
    return std::get<MouseEvent>(event);
}

// Decodes all of `bytes` as input that has come to an end (the Esc delay has run out).
std::vector<Item> decodeAll(std::string_view bytes) {
    std::vector<Item> items;
    for (const auto& decoded : ui::terminal::decodeAll(bytes))
        items.push_back(itemOf(decoded));
    return items;
}

KeyEvent typed(int code, int state = shift::None) {
    return {code, state, true};
}
KeyEvent pressed(int code, int state = shift::None) {
    return {code, state, false};
}

struct Case {
    std::string bytes;
    std::vector<Item> expected;
};

void expectDecoded(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string shown;
        for (unsigned char b : c.bytes)
            shown += b >= 0x20 && b < 0x7F ? std::string(1, static_cast<char>(b))
                                           : "\\x" + std::to_string(b);
        EXPECT_EQ(decodeAll(c.bytes), c.expected) << "input: " << shown;
    }
}

TEST(InputDecoder, TypedCharactersAndControlKeys) {
    expectDecoded({
        {"a", {typed('a')}},
        {"A", {typed('A', shift::Shift)}},
        {"!", {typed('!')}},
        {" ", {typed(key::Space)}},
        {"\r", {pressed(key::Enter)}},
        {"\t", {pressed(key::Tab)}},
        {"\x7f", {pressed(key::Backspace)}},
        {"\x08", {pressed(key::Backspace)}},
        {"\x1b", {pressed(key::Escape)}},
        {"\x01", {pressed('A', shift::Ctrl)}},
        {"\x1a", {pressed('Z', shift::Ctrl)}},
        {"\n", {pressed('J', shift::Ctrl)}},
        {std::string(1, '\0'), {pressed(key::Space, shift::Ctrl)}},
        {"\x1c", {pressed('\\', shift::Ctrl)}},
        // UTF-8 arrives as the code page 850 byte of the character.
        {"\xc3\xa9", {typed(0x82)}},     // é
        {"\xe2\x94\x80", {typed(0xC4)}}, // ─
        {"\xe2\x98\xba", {typed(0x01)}}, // ☺, the glyph of byte 1
        {"ab\r", {typed('a'), typed('b'), pressed(key::Enter)}},
    });
}

TEST(InputDecoder, AltWithALetterOrDigitGivesTheCapitalsCodeNotTyped) {
    expectDecoded({
        {"\x1bh", {pressed('H', shift::Alt)}},
        {"\x1bH", {pressed('H', shift::Alt | shift::Shift)}},
        {"\x1b"
         "3",
         {pressed('3', shift::Alt)}},
        {"\x1b\xc3\xa9", {pressed(0x90, shift::Alt)}}, // Alt+é: É
        {"\x1b\x7f", {pressed(key::Backspace, shift::Alt)}},
        {"\x1b\r", {pressed(key::Enter, shift::Alt)}},
        // Nothing came after Esc with [ or O within the delay: Alt with that key.
        {"\x1b[", {pressed('[', shift::Alt)}},
        {"\x1bO", {pressed('O', shift::Alt | shift::Shift)}},
        {"\x1b\x1b", {pressed(key::Escape), pressed(key::Escape)}},
        {"\x1b\x1bx", {pressed(key::Escape), pressed('X', shift::Alt)}},
    });
}

TEST(InputDecoder, FunctionAndCursorKeysInTheirXtermRxvtAndConsoleForms) {
    expectDecoded({
        {"\x1b[5~", {pressed(key::PageUp)}},
        {"\x1b[6~", {pressed(key::PageDown)}},
        {"\x1b[H", {pressed(key::Home)}},
        {"\x1b[F", {pressed(key::End)}},
        {"\x1bOH", {pressed(key::Home)}},
        {"\x1bOF", {pressed(key::End)}},
        {"\x1b[1~", {pressed(key::Home)}}, // Linux console, screen
        {"\x1b[4~", {pressed(key::End)}},
        {"\x1b[7~", {pressed(key::Home)}}, // rxvt
        {"\x1b[8~", {pressed(key::End)}},
        {"\x1b[2~", {pressed(key::Insert)}},
        {"\x1b[3~", {pressed(key::Delete)}},
        {"\x1b[D\x1b[A\x1b[C\x1b[B",
         {pressed(key::Left), pressed(key::Up), pressed(key::Right), pressed(key::Down)}},
        {"\x1bOD\x1bOA\x1bOC\x1bOB",
         {pressed(key::Left), pressed(key::Up), pressed(key::Right), pressed(key::Down)}},
        {"\x1bOP\x1bOQ\x1bOR\x1bOS",
         {pressed(key::F1), pressed(key::F1 + 1), pressed(key::F1 + 2), pressed(key::F1 + 3)}},
        {"\x1b[11~\x1b[15~", {pressed(key::F1), pressed(key::F1 + 4)}}, // rxvt
        {"\x1b[[A\x1b[[E", {pressed(key::F1), pressed(key::F1 + 4)}},   // Linux console
        {"\x1b[17~\x1b[21~", {pressed(key::F1 + 5), pressed(key::F10)}},
        {"\x1b[23~\x1b[24~", {pressed(key::F1 + 10), pressed(key::F12)}},
        {"\x1b[Z", {pressed(key::Tab, shift::Shift)}},
        {"\x1b\t", {pressed(key::Tab, shift::Shift)}}, // Linux console
        // Shift+F3 to Shift+F10 of the Linux console, rxvt and PuTTY.
        {"\x1b[25~\x1b[26~\x1b[28~\x1b[29~",
         {pressed(key::F1 + 2, shift::Shift), pressed(key::F1 + 3, shift::Shift),
          pressed(key::F1 + 4, shift::Shift), pressed(key::F1 + 5, shift::Shift)}},
        {"\x1b[31~\x1b[32~\x1b[33~\x1b[34~",
         {pressed(key::F1 + 6, shift::Shift), pressed(key::F1 + 7, shift::Shift),
          pressed(key::F1 + 8, shift::Shift), pressed(key::F10, shift::Shift)}},
        {"\x1b[27~\x1b[30~\x1b[35~x", {typed('x')}}, // the gaps, and past the last
        {"\x1bOM", {pressed(key::Enter)}},           // the keypad in application mode
        {"\x1bOp\x1bOk", {typed('0'), typed('+')}},
    });
}

TEST(InputDecoder, ModifiedKeys) {
    expectDecoded({
        {"\x1b[1;3H", {pressed(key::Home, shift::Alt)}},
        {"\x1b[1;5H", {pressed(key::Home, shift::Ctrl)}},
        {"\x1b[1;2A", {pressed(key::Up, shift::Shift)}},
        {"\x1b[1;6D", {pressed(key::Left, shift::Shift | shift::Ctrl)}},
        {"\x1b[1;9C", {pressed(key::Right, shift::Alt)}}, // Meta
        {"\x1b[3;2~", {pressed(key::Delete, shift::Shift)}},
        {"\x1b[2;5~", {pressed(key::Insert, shift::Ctrl)}},
        {"\x1b[2;2~", {pressed(key::Insert, shift::Shift)}},
        {"\x1b[5;3~", {pressed(key::PageUp, shift::Alt)}},
        {"\x1b[1;5P", {pressed(key::F1, shift::Ctrl)}},
        {"\x1bO5P", {pressed(key::F1, shift::Ctrl)}},
        {"\x1b[21;2~", {pressed(key::F10, shift::Shift)}},
        {"\x1b\x1b[A", {pressed(key::Up, shift::Alt)}}, // rxvt's Alt
        {"\x1b[2^", {pressed(key::Insert, shift::Ctrl)}},
        {"\x1b[25^", {pressed(key::F1 + 2, shift::Ctrl | shift::Shift)}}, // rxvt
        {"\x1b[25;5~", {pressed(key::F1 + 2, shift::Ctrl | shift::Shift)}},
        {"\x1b[3$", {pressed(key::Delete, shift::Shift)}},
        {"\x1b[a", {pressed(key::Up, shift::Shift)}},
        {"\x1bOd", {pressed(key::Left, shift::Ctrl)}},
    });
}

MouseEvent at(MouseEvent::Kind kind, int x, int y, int button = 1) {
    return {kind, x, y, button};
}

std::string x10(int buttons, int column, int row) {
    return std::string("\x1b[M") + static_cast<char>(32 + buttons) +
           static_cast<char>(32 + column) + static_cast<char>(32 + row);
}

TEST(InputDecoder, MouseReportsInSgrAndX10) {
    using Kind = MouseEvent::Kind;
    expectDecoded({
        {"\x1b[<0;10;5M", {at(Kind::Press, 9, 4)}},
        {"\x1b[<0;10;5m", {at(Kind::Release, 9, 4)}},
        {"\x1b[<2;1;1M", {at(Kind::Press, 0, 0, 3)}},
        {"\x1b[<1;80;25M", {at(Kind::Press, 79, 24, 2)}},
        {"\x1b[<32;3;4M", {at(Kind::Drag, 2, 3)}},
        {"\x1b[<64;3;4M\x1b[<65;3;4M", {at(Kind::WheelUp, 2, 3), at(Kind::WheelDown, 2, 3)}},
        {"\x1b[<16;10;5M", {at(Kind::Press, 9, 4)}}, // Ctrl held: still a press
        {"\x1b[<35;3;4Ma", {typed('a')}},            // a move with no button held
        {"\x1b[<0;0;4Ma", {typed('a')}},             // no such cell
        {x10(0, 10, 5), {at(Kind::Press, 9, 4)}},
        {x10(3, 10, 5), {at(Kind::Release, 9, 4)}},
        {x10(2, 1, 1), {at(Kind::Press, 0, 0, 3)}},
        {x10(64, 1, 1), {at(Kind::WheelUp, 0, 0)}},
        {x10(32, 200, 1), {at(Kind::Drag, 199, 0)}},
    });
}

TEST(InputDecoder, UnknownSequencesAreSwallowedWholeAndNeverSpillIntoKeys) {
    expectDecoded({
        {"\x1b[?1;2cx", {typed('x')}},                // a device attributes answer
        {"\x1b[200~x", {typed('x')}},                 // unknown "~" key
        {"\x1b[1;5Ex", {typed('x')}},                 // the keypad's middle key
        {"\x1b[Ix\x1b[Oy", {typed('x'), typed('y')}}, // focus in and out
        {"\x1b[1 qx", {typed('x')}},                  // an intermediate byte
        {"\x1b[12;34;56;78;90;12zx", {typed('x')}},
        {"\x1bOzx", {typed('x')}},
        {"\x1b]0;title\x07x", {typed('x')}},
        {"\x1b]11;rgb:0000/0000/0000\x1b\\x", {typed('x')}},
        {"\x1bP1$r0m\x1b\\x", {typed('x')}},
        {"\x1b[[Zx", {typed('x')}},
        // Broken off by a control byte: the broken part goes, the control byte stays.
        {"\x1b[12\rx", {pressed(key::Enter), typed('x')}},
        // Cut short by the end of the input: all of it goes.
        {"\x1b[1;", {}},
        {"\x1b]0;unfinished", {}},
        {"\x1b[M ", {}},
    });
}

TEST(InputDecoder, CharactersCodePage850LacksAndBrokenUtf8RingTheBell) {
    expectDecoded({
        {"\xe2\x82\xac", {Bell{}}},                  // € has no byte in code page 850
        {"\xf0\x9f\x98\x80x", {Bell{}, typed('x')}}, // nor has an emoji
        {"\xff", {Bell{}}},
        {"\xc0\xaf", {Bell{}, Bell{}}},      // overlong, so invalid
        {"\xed\xa0\x80", {Bell{}}},          // a surrogate
        {"\xe2\x82x", {Bell{}, typed('x')}}, // cut short by an ASCII byte, which stays
        {"\xc3", {Bell{}}},
        {"\x1b\xe2\x82\xac", {Bell{}}},
    });
}

TEST(InputDecoder, LongControlStringsAndParameterRunsAreSwallowedWholeAndNeverSpillIntoKeys) {
    const std::string paste(200 * 1024, 'p'); // a long paste, as a terminal may send one
    std::string parameters;
    for (int i = 0; i < 100'000; ++i)
        parameters += "1;";
    expectDecoded({
        {"\x1b]" + paste + "\x07x", {typed('x')}},
        {"\x1b]52;c;" + paste + "\x1b\\x", {typed('x')}},
        {"\x1bP" + paste + "\x1b[A\x1b\\x", {typed('x')}}, // an Esc inside is part of it
        {"\x1b]" + paste, {}},                             // cut short: all of it goes
        {"\x1b[" + parameters + "~x", {typed('x')}},
        {"\x1b[" + parameters + " qx", {typed('x')}},
        {"\x1b\x1b[" + parameters + "Ax", {pressed(key::Escape), typed('x')}},
        {"\x1bO" + parameters + "Px", {typed('x')}},
        {"\x1b[" + parameters + "\rx", {pressed(key::Enter), typed('x')}}, // broken off
        {"\x1b[" + parameters, {}},
    });
}

TEST(InputDecoder, WaitsForTheRestOfASequenceWhileMoreMayFollow) {
    const std::string sequences[] = {
        "\x1b[21~", "\x1b[1;3H",    "\x1bOP", "\x1b[<0;10;5M", x10(0, 10, 5),
        "\x1b[[A",  "\xe2\x94\x80", "\x1bh",  "\x1b\x1b[A",    "\x1b]0;title\x07",
    };
    for (const std::string& sequence : sequences) {
        InputDecoder decoder;
        ui::terminal::DecodedInput decoded;
        for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
            decoder.feed(static_cast<std::uint8_t>(sequence[i]));
            EXPECT_FALSE(decoder.take(decoded)) << sequence.substr(1) << " cut at " << i + 1;
            EXPECT_TRUE(decoder.holdsUnfinished()) << sequence.substr(1) << " cut at " << i + 1;
        }
        decoder.feed(static_cast<std::uint8_t>(sequence.back()));
        EXPECT_FALSE(decoder.holdsUnfinished()) << sequence.substr(1);
    }
}

TEST(InputDecoder, AnyInputIsUsedUpOnceTheEscDelayHasRunOut) {
    // Random bytes, weighted towards the ones that start and fill sequences.
    std::mt19937 random(850);
    const std::string alphabet = "\x1b\x1b\x1b[[O<;;0123456789M~mAHPZ]\x07\\\r\x7f\xc3\xe2\x94\xa9"
                                 "a";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        InputDecoder decoder;
        for (int i = 0; i < 12; ++i)
            decoder.feed(static_cast<std::uint8_t>(round % 4 == 0 ? anyByte(random)
                                                                  : alphabet[pick(random)]));
        decoder.finish();
        EXPECT_FALSE(decoder.holdsUnfinished()) << "round " << round;
    }
}

} // namespace
