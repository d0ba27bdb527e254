#include "ui/headless/key_names.h"

#include "text/cp850.h"

#include <array>
#include <charconv>

namespace ui {

namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

constexpr std::array kNamedKeys{
    NamedKey{"Enter", key::Enter},
    NamedKey{"Esc", key::Escape},
    NamedKey{"Escape", key::Escape},
    NamedKey{"Tab", key::Tab},
    NamedKey{"Backspace", key::Backspace},
    NamedKey{"Space", key::Space},
    NamedKey{"PgUp", key::PageUp},
    NamedKey{"PgDn", key::PageDown},
    NamedKey{"Home", key::Home},
    NamedKey{"End", key::End},
    NamedKey{"Left", key::Left},
    NamedKey{"Right", key::Right},
    NamedKey{"Up", key::Up},
    NamedKey{"Down", key::Down},
    NamedKey{"Ins", key::Insert},
    NamedKey{"Insert", key::Insert},
    NamedKey{"Del", key::Delete},
    NamedKey{"Delete", key::Delete},
};

struct Modifier {
    std::string_view prefix;
    int bit;
};

constexpr std::array kModifiers{Modifier{"Shift+", shift::Shift}, Modifier{"Ctrl+", shift::Ctrl},
                                Modifier{"Alt+", shift::Alt}};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return text::compareIgnoringCase(a, b) == 0;
}

std::optional<int> functionKey(std::string_view name) {
    if (name.size() < 2 || (name[0] != 'F' && name[0] != 'f'))
        return std::nullopt;
    int n = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (error != std::errc{} || end != name.data() + name.size() || n < 1 || n > 12)
        return std::nullopt;
    return key::F1 + n - 1;
}

std::optional<int> namedKey(std::string_view name) {
    for (const NamedKey& k : kNamedKeys)
        if (equalIgnoringCase(k.name, name))
            return k.code;
    return functionKey(name);
}

bool isLetter(std::uint8_t ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// A character pressed with modifiers. With Ctrl or Alt nothing is typed: letters give the
// capital's code, anything else its own. Shift alone can only be told for letters.
std::optional<KeyEvent> characterKey(std::uint8_t ch, int modifiers) {
    if (modifiers == shift::None)
        return typedKey(ch);
    if (modifiers == shift::Shift)
        return isLetter(ch) ? std::optional(typedKey(text::upperCase(ch))) : std::nullopt;
    const int code = isLetter(ch) ? text::upperCase(ch) : ch;
    return KeyEvent{code, modifiers, false};
}

} // namespace

KeyEvent typedKey(std::uint8_t ch) {
    const bool capital = ch >= 'A' && ch <= 'Z';
    return KeyEvent{ch, capital ? shift::Shift : shift::None, true};
}

std::optional<KeyEvent> parseKeyName(std::string_view name) {
    int modifiers = shift::None;
    for (bool found = true; found;) {
        found = false;
        for (const Modifier& m : kModifiers) {
            if (name.size() > m.prefix.size() &&
                equalIgnoringCase(name.substr(0, m.prefix.size()), m.prefix)) {
                modifiers |= m.bit;
                name.remove_prefix(m.prefix.size());
                found = true;
            }
        }
    }
    if (const auto cp850 = text::fromUtf8(name); cp850 && cp850->size() == 1)
        return characterKey(static_cast<std::uint8_t>((*cp850)[0]), modifiers);
    const auto code = namedKey(name);
    if (!code)
        return std::nullopt;
    // The space bar types its character unless Ctrl or Alt is held; no other named key types.
    const bool typed = *code == key::Space && (modifiers & (shift::Ctrl | shift::Alt)) == 0;
    return KeyEvent{*code, modifiers, typed};
}

} // namespace ui
