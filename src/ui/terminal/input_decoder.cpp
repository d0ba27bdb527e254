#include "ui/terminal/input_decoder.h"

#include "text/cp850.h"
#include "text/utf8.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ui::terminal {
namespace {

constexpr char kEsc = '\x1B';
// Longer than any sequence a key or a mouse report is sent as.
constexpr std::size_t kMostHeld = 32;

// What the bytes at the front of the input stand for.
struct Decoded {
    enum class Kind {
        Event,         // a key or a mouse report: `event`
        Swallowed,     // a sequence that means nothing here (unknown, or a mouse move): dropped
        Rejected,      // a character code page 850 lacks, or broken UTF-8: dropped with a bell
        Incomplete,    // the start of something longer: wait for more bytes
        ControlString, // the first two bytes of a control string, which runs to its terminator
    };
    Kind kind = Kind::Incomplete;
    std::size_t length = 0; // bytes used up; 0 only when Incomplete
    Event event{};
};

std::uint8_t byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

Decoded key(std::size_t length, int code, int shiftState = shift::None, bool typed = false) {
    return {Decoded::Kind::Event, length, KeyEvent{code, shiftState, typed}};
}
Decoded mouse(std::size_t length, MouseEvent::Kind kind, int x, int y, int button = 1) {
    return {Decoded::Kind::Event, length, MouseEvent{kind, x, y, button}};
}
Decoded swallowed(std::size_t length) {
    return {Decoded::Kind::Swallowed, length, {}};
}
Decoded rejected(std::size_t length) {
    return {Decoded::Kind::Rejected, length, {}};
}
constexpr Decoded kIncomplete{};

// Bytes cut short by the end of the input: wait while more may come, else drop them whole.
Decoded unfinished(std::size_t length, bool moreMayFollow) {
    return moreMayFollow ? kIncomplete : swallowed(length);
}

// The xterm modifier parameter is 1 + a bit set (Shift 1, Alt 2, Ctrl 4, Meta 8); Meta is
// the Alt key on terminals that tell them apart.
int shiftFromModifier(int modifier) {
    if (modifier < 2)
        return shift::None;
    const int bits = modifier - 1;
    int state = shift::None;
    if (bits & 1)
        state |= shift::Shift;
    if (bits & (2 | 8))
        state |= shift::Alt;
    if (bits & 4)
        state |= shift::Ctrl;
    return state;
}

// The numeric parameters of a sequence; none when they hold anything but digits and ";".
// An empty parameter reads as 1, the default of every parameter the keys use.
std::optional<std::vector<int>> numbers(std::string_view params) {
    std::vector<int> values{1};
    bool empty = true;
    for (char c : params) {
        if (c == ';') {
            values.push_back(1);
            empty = true;
        } else if (c >= '0' && c <= '9') {
            values.back() = (empty ? 0 : values.back() * 10) + (c - '0');
            empty = false;
            if (values.back() > 9999)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return values;
}

// A control byte: the keys that send one, and Ctrl with a letter or one of @ \ ] ^ _.
Decoded controlKey(std::uint8_t byte) {
    switch (byte) {
    case 0x08:
    case 0x7F:
        return key(1, key::Backspace);
    case 0x09:
        return key(1, key::Tab);
    case 0x0D:
        return key(1, key::Enter);
    case 0x00:
        return key(1, key::Space, shift::Ctrl);
    default:
        return key(1, 0x40 + byte, shift::Ctrl);
    }
}

// A typed character in UTF-8, as its code page 850 byte.
Decoded utf8Character(std::string_view bytes, bool moreMayFollow) {
    using Kind = text::Utf8Character::Kind;
    const auto character = text::firstUtf8Character(bytes);
    if (character.kind == Kind::Incomplete)
        return moreMayFollow ? kIncomplete : rejected(character.length);
    if (character.kind == Kind::Malformed)
        return rejected(character.length); // the byte that broke the character starts afresh
    const auto byte = text::fromUnicode(character.value);
    if (!byte)
        return rejected(character.length);
    return key(character.length, *byte, shift::None, true);
}

// One key that needs no Esc: a control byte, a printable ASCII character or UTF-8.
Decoded plainKey(std::string_view bytes, bool moreMayFollow) {
    const std::uint8_t byte = byteAt(bytes, 0);
    if (byte < 0x20 || byte == 0x7F)
        return controlKey(byte);
    if (byte < 0x80)
        return key(1, byte, byte >= 'A' && byte <= 'Z' ? shift::Shift : shift::None, true);
    return utf8Character(bytes, moreMayFollow);
}

struct TildeKey {
    int code;
    int shift = shift::None;
};

// The keys of the "CSI n ~" form (xterm, rxvt and the Linux console number them alike). The
// Linux console, rxvt and PuTTY send Shift+F3 to Shift+F10 as the function keys after F12,
// numbered on with the same gaps as F1 to F12.
std::optional<TildeKey> tildeKey(int number) {
    constexpr int kShiftedFromF3[] = {25, 26, 28, 29, 31, 32, 33, 34};
    switch (number) {
    case 1:
    case 7:
        return TildeKey{key::Home};
    case 2:
        return TildeKey{key::Insert};
    case 3:
        return TildeKey{key::Delete};
    case 4:
    case 8:
        return TildeKey{key::End};
    case 5:
        return TildeKey{key::PageUp};
    case 6:
        return TildeKey{key::PageDown};
    case 23:
    case 24:
        return TildeKey{key::F1 + 10 + (number - 23)};
    default:
        break;
    }
    if (number >= 11 && number <= 15)
        return TildeKey{key::F1 + (number - 11)};
    if (number >= 17 && number <= 21)
        return TildeKey{key::F1 + 5 + (number - 17)};
    for (int i = 0; i < 8; ++i)
        if (kShiftedFromF3[i] == number)
            return TildeKey{key::F1 + 2 + i, shift::Shift};
    return std::nullopt;
}

// The keys named by the final letter of a CSI or SS3 sequence.
std::optional<int> letterKey(char final) {
    switch (final) {
    case 'A':
        return key::Up;
    case 'B':
        return key::Down;
    case 'C':
        return key::Right;
    case 'D':
        return key::Left;
    case 'H':
        return key::Home;
    case 'F':
        return key::End;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return key::F1 + (final - 'P');
    default:
        return std::nullopt;
    }
}

// rxvt's arrows with a modifier: lower-case finals, Shift after CSI and Ctrl after SS3.
std::optional<int> rxvtArrow(char final) {
    if (final < 'a' || final > 'd')
        return std::nullopt;
    return letterKey(static_cast<char>(final - 'a' + 'A'));
}

MouseEvent::Kind buttonKind(bool release, bool motion) {
    return motion ? MouseEvent::Kind::Drag
                  : (release ? MouseEvent::Kind::Release : MouseEvent::Kind::Press);
}

// A mouse report's button byte and 1-based cell, as SGR and X10 share them: the low two bits
// are the button (3 = released, in X10), 32 marks a move with a button held, 64 the wheel.
Decoded mouseReport(std::size_t length, int buttons, int column, int row, bool release) {
    if (column < 1 || row < 1)
        return swallowed(length);
    const int x = column - 1, y = row - 1, button = buttons & 3;
    if (buttons & 64) {
        if (release || button > 1)
            return swallowed(length);
        return mouse(length, button == 0 ? MouseEvent::Kind::WheelUp : MouseEvent::Kind::WheelDown,
                     x, y);
    }
    const bool motion = (buttons & 32) != 0;
    if (button == 3) // X10's release names no button; a move with no button held means nothing
        return motion ? swallowed(length) : mouse(length, MouseEvent::Kind::Release, x, y);
    return mouse(length, buttonKind(release, motion), x, y, button + 1);
}

Decoded sgrMouse(std::size_t length, std::string_view params, char final) {
    const auto values = numbers(params.substr(1));
    if (!values || values->size() != 3)
        return swallowed(length);
    return mouseReport(length, (*values)[0], (*values)[1], (*values)[2], final == 'm');
}

Decoded x10Mouse(std::string_view bytes, bool moreMayFollow) {
    constexpr std::size_t kLength = 6; // ESC [ M button column row, each offset by 32
    if (bytes.size() < kLength)
        return unfinished(bytes.size(), moreMayFollow);
    const int buttons = byteAt(bytes, 3) - 32;
    if (buttons < 0)
        return swallowed(kLength);
    return mouseReport(kLength, buttons, byteAt(bytes, 4) - 32, byteAt(bytes, 5) - 32, false);
}

// A complete CSI sequence, parameters and final byte known.
Decoded csiKey(std::size_t length, std::string_view params, char final) {
    if (!params.empty() && params[0] == '<' && (final == 'M' || final == 'm'))
        return sgrMouse(length, params, final);
    const auto values = numbers(params);
    if (!values)
        return swallowed(length);
    const int first = (*values)[0];
    const int modifier = values->size() > 1 ? (*values)[1] : 1;
    std::optional<int> code;
    int state = shiftFromModifier(modifier);
    switch (final) {
    case '~':
    case '^': // rxvt: Ctrl, Shift, Ctrl+Shift with the "~" keys
    case '$':
    case '@':
        if (final != '~')
            state = final == '^'   ? shift::Ctrl
                    : final == '$' ? shift::Shift
                                   : shift::Ctrl | shift::Shift;
        if (const auto tilde = tildeKey(first)) {
            code = tilde->code;
            state |= tilde->shift;
        }
        break;
    case 'Z':
        code = key::Tab;
        state |= shift::Shift;
        break;
    default:
        if ((code = rxvtArrow(final)))
            state = shift::Shift;
        else
            code = letterKey(final);
        break;
    }
    return code ? key(length, *code, state) : swallowed(length);
}

Decoded csiSequence(std::string_view bytes, bool moreMayFollow) {
    std::size_t i = 2;
    if (i == bytes.size())
        return unfinished(i, moreMayFollow);
    if (bytes[i] == 'M')
        return x10Mouse(bytes, moreMayFollow);
    if (bytes[i] == '[') { // the Linux console's F1 to F5: ESC [ [ A to E
        if (i + 1 == bytes.size())
            return unfinished(bytes.size(), moreMayFollow);
        const char letter = bytes[i + 1];
        return letter >= 'A' && letter <= 'E' ? key(4, key::F1 + (letter - 'A')) : swallowed(4);
    }
    while (i < bytes.size() && byteAt(bytes, i) >= 0x30 && byteAt(bytes, i) <= 0x3F)
        ++i;
    const std::string_view params = bytes.substr(2, i - 2);
    // rxvt ends its Shift forms with "$", which is otherwise an intermediate byte.
    if (i < bytes.size() && bytes[i] == '$' && numbers(params) && !params.empty())
        return csiKey(i + 1, params, '$');
    while (i < bytes.size() && byteAt(bytes, i) >= 0x20 && byteAt(bytes, i) <= 0x2F)
        ++i;
    if (i == bytes.size())
        return unfinished(i, moreMayFollow);
    const std::uint8_t final = byteAt(bytes, i);
    if (final < 0x40 || final > 0x7E)
        return swallowed(i); // broken off: the byte that broke it starts afresh
    if (i > 2 + params.size())
        return swallowed(i + 1); // intermediates: nothing a key sends
    return csiKey(i + 1, params, static_cast<char>(final));
}

// The keypad in application mode sends SS3 with a letter for each of its characters.
std::optional<char> keypadCharacter(char final) {
    constexpr std::string_view kFinals = "pqrstuvwxyjklmnoX";
    constexpr std::string_view kCharacters = "0123456789*+,-./=";
    const auto at = kFinals.find(final);
    return at == std::string_view::npos ? std::nullopt : std::optional(kCharacters[at]);
}

Decoded ss3Sequence(std::string_view bytes, bool moreMayFollow) {
    std::size_t i = 2;
    // Some terminals put the modifier here as a parameter (ESC O 5 P, ESC O 1;5 P).
    while (i < bytes.size() && byteAt(bytes, i) >= 0x30 && byteAt(bytes, i) <= 0x3F)
        ++i;
    if (i == bytes.size())
        return unfinished(i, moreMayFollow);
    const std::uint8_t final = byteAt(bytes, i);
    if (final < 0x40 || final > 0x7E)
        return swallowed(i);
    const std::size_t length = i + 1;
    const auto values = numbers(bytes.substr(2, i - 2));
    if (!values)
        return swallowed(length);
    const int state = shiftFromModifier(values->back());
    const char letter = static_cast<char>(final);
    if (letter == 'M')
        return key(length, key::Enter, state);
    if (const auto c = keypadCharacter(letter))
        return key(length, *c, shift::None, true);
    if (const auto arrow = rxvtArrow(letter))
        return key(length, *arrow, shift::Ctrl);
    const auto code = letterKey(letter);
    return code ? key(length, *code, state) : swallowed(length);
}

// OSC, DCS, APC, PM and SOS, which run to the string terminator (ESC \) or BEL.
bool opensControlString(char c) {
    return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

// Esc with the key after it, as terminals send Alt with a key.
Decoded altKey(std::string_view bytes, bool moreMayFollow) {
    const Decoded after = plainKey(bytes.substr(1), moreMayFollow);
    if (after.kind != Decoded::Kind::Event)
        return {after.kind, after.length == 0 ? 0 : after.length + 1, {}};
    auto k = std::get<KeyEvent>(after.event);
    if (k.typed) { // Alt with a character: the capital's code, nothing typed
        k.shift &= shift::Shift;
        k.code = text::upperCase(static_cast<std::uint8_t>(k.code));
        k.typed = false;
    }
    return key(after.length + 1, k.code, k.shift | shift::Alt);
}

Decoded escapeSequence(std::string_view bytes, bool moreMayFollow) {
    if (bytes.size() == 1)
        return moreMayFollow ? kIncomplete : key(1, key::Escape);
    const char second = bytes[1];
    const bool startsSequence = second == '[' || second == 'O' || opensControlString(second);
    if (startsSequence && bytes.size() == 2 && !moreMayFollow)
        return altKey(bytes, false); // nothing came after: Alt with [, O, P ...
    if (second == '[')
        return csiSequence(bytes, moreMayFollow);
    if (second == 'O')
        return ss3Sequence(bytes, moreMayFollow);
    if (opensControlString(second))
        return {Decoded::Kind::ControlString, 2, {}};
    if (second == '\t') // the Linux console's Shift+Tab
        return key(2, key::Tab, shift::Shift);
    if (second == kEsc) { // rxvt sends Alt with a function key as Esc + the key's sequence
        if (bytes.size() == 2)
            return moreMayFollow ? kIncomplete : key(1, key::Escape);
        if (bytes[2] != '[' && bytes[2] != 'O')
            return key(1, key::Escape);
        const Decoded rest = escapeSequence(bytes.substr(1), moreMayFollow);
        if (rest.kind == Decoded::Kind::Incomplete)
            return kIncomplete;
        if (rest.kind != Decoded::Kind::Event || !std::holds_alternative<KeyEvent>(rest.event))
            return key(1, key::Escape);
        const auto k = std::get<KeyEvent>(rest.event);
        return key(rest.length + 1, k.code, k.shift | shift::Alt);
    }
    return altKey(bytes, moreMayFollow);
}

// Decodes the first key, mouse report or character of `bytes`. `moreMayFollow` says whether
// the terminal may still send the rest of a sequence: while it does, a lone Esc or an
// unfinished sequence is Incomplete; once it has not, it is decided as InputDecoder::finish
// tells.
Decoded decodeSequence(std::string_view bytes, bool moreMayFollow) {
    if (bytes.empty())
        return kIncomplete;
    if (bytes[0] == kEsc)
        return escapeSequence(bytes, moreMayFollow);
    return plainKey(bytes, moreMayFollow);
}

bool isFinalByte(std::uint8_t byte) {
    return byte >= 0x40 && byte <= 0x7E;
}
bool isParameterByte(std::uint8_t byte) {
    return byte >= 0x30 && byte <= 0x3F;
}
bool isIntermediateByte(std::uint8_t byte) {
    return byte >= 0x20 && byte <= 0x2F;
}

} // namespace

void InputDecoder::feed(std::uint8_t byte) {
    switch (state_) {
    case State::ControlString:
        controlStringByte(byte);
        break;
    case State::LongSequence:
        longSequenceByte(byte);
        break;
    case State::Held:
        held_ += static_cast<char>(byte);
        decodeHeld(true);
        break;
    }
}

void InputDecoder::finish() {
    decodeHeld(false);
    if (state_ == State::ControlString && !stringHasContent_) {
        // Nothing came after Esc and the opening byte: Alt with that key.
        const char alone[] = {kEsc, opener_};
        ready_.push_back(decodeSequence({alone, 2}, false).event);
    }
    state_ = State::Held; // whatever was unfinished is swallowed
}

bool InputDecoder::take(DecodedInput& next) {
    if (ready_.empty())
        return false;
    next = ready_.front();
    ready_.pop_front();
    return true;
}

// The held bytes are at most a key's longest sequence, so decoding them again for each byte
// that joins them costs a bounded amount.
void InputDecoder::decodeHeld(bool moreMayFollow) {
    while (!held_.empty()) {
        const Decoded decoded = decodeSequence(held_, moreMayFollow);
        switch (decoded.kind) {
        case Decoded::Kind::Incomplete:
            if (held_.size() >= kMostHeld)
                startLongSequence();
            return;
        case Decoded::Kind::ControlString: {
            opener_ = held_[1];
            stringHasContent_ = afterEsc_ = false;
            state_ = State::ControlString;
            const std::string rest = held_.substr(decoded.length);
            held_.clear();
            for (const char c : rest)
                feed(static_cast<std::uint8_t>(c));
            return;
        }
        case Decoded::Kind::Event:
            ready_.push_back(decoded.event);
            break;
        case Decoded::Kind::Rejected:
            ready_.push_back(Rejected{});
            break;
        case Decoded::Kind::Swallowed:
            break;
        }
        held_.erase(0, decoded.length);
    }
}

// Only CSI and SS3 sequences grow this long, by their parameters: no key sends such a one.
void InputDecoder::startLongSequence() {
    std::string_view sequence = held_;
    if (sequence[1] == kEsc) { // rxvt's Alt: the Esc key, then a sequence that is no key
        ready_.push_back(KeyEvent{key::Escape, shift::None, false});
        sequence.remove_prefix(1);
    }
    ss3_ = sequence[1] == 'O';
    inIntermediates_ = false;
    for (const char c : sequence.substr(2))
        inIntermediates_ = inIntermediates_ || isIntermediateByte(static_cast<std::uint8_t>(c));
    state_ = State::LongSequence;
    held_.clear();
}

void InputDecoder::controlStringByte(std::uint8_t byte) {
    if (byte == '\a' || (afterEsc_ && byte == '\\')) {
        state_ = State::Held; // swallowed whole, terminator and all
        return;
    }
    afterEsc_ = byte == kEsc;
    stringHasContent_ = true;
}

void InputDecoder::longSequenceByte(std::uint8_t byte) {
    if (isFinalByte(byte)) {
        state_ = State::Held; // swallowed whole
        return;
    }
    if (isParameterByte(byte) && !inIntermediates_)
        return;
    if (isIntermediateByte(byte) && !ss3_) {
        inIntermediates_ = true;
        return;
    }
    // Broken off: the sequence goes, the byte that broke it starts afresh.
    state_ = State::Held;
    feed(byte);
}

std::vector<DecodedInput> decodeAll(std::string_view bytes) {
    InputDecoder decoder;
    for (const char c : bytes)
        decoder.feed(static_cast<std::uint8_t>(c));
    decoder.finish();
    std::vector<DecodedInput> decoded;
    for (DecodedInput next; decoder.take(next);)
        decoded.push_back(next);
    return decoded;
}

} // namespace ui::terminal
