#include "ui/headless/key_names.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace ui {
namespace {

struct KeyNameCase {
    std::string_view name;
    std::optional<KeyEvent> expected;
};

// The case as it is listed and reported: the key's name.
void PrintTo(const KeyNameCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.name);
}

class KeyNames : public ::testing::TestWithParam<KeyNameCase> {};

TEST_P(KeyNames, ParseAsAPersonPressesThem) {
    EXPECT_EQ(parseKeyName(GetParam().name), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    ::testing::Values(
        // Typed characters carry their own code, capitals with Shift.
        KeyNameCase{"a", KeyEvent{97, shift::None, true}},
        KeyNameCase{"A", KeyEvent{65, shift::Shift, true}},
        KeyNameCase{"!", KeyEvent{33, shift::None, true}},
        KeyNameCase{"\"", KeyEvent{34, shift::None, true}},
        KeyNameCase{"+", KeyEvent{'+', shift::None, true}},
        KeyNameCase{"é", KeyEvent{0x82, shift::None, true}},
        KeyNameCase{"Shift+a", KeyEvent{65, shift::Shift, true}},
        // Named keys, letter case ignored; none of them types except the space bar.
        KeyNameCase{"Enter", KeyEvent{key::Enter, shift::None, false}},
        KeyNameCase{"esc", KeyEvent{key::Escape, shift::None, false}},
        KeyNameCase{"Space", KeyEvent{key::Space, shift::None, true}},
        KeyNameCase{"PgUp", KeyEvent{key::PageUp, shift::None, false}},
        KeyNameCase{"PgDn", KeyEvent{key::PageDown, shift::None, false}},
        KeyNameCase{"Del", KeyEvent{key::Delete, shift::None, false}},
        KeyNameCase{"F1", KeyEvent{key::F1, shift::None, false}},
        KeyNameCase{"F10", KeyEvent{key::F10, shift::None, false}},
        KeyNameCase{"F12", KeyEvent{key::F12, shift::None, false}},
        // Modifiers, in any order.
        KeyNameCase{"Shift+Tab", KeyEvent{key::Tab, shift::Shift, false}},
        KeyNameCase{"Ctrl+Home", KeyEvent{key::Home, shift::Ctrl, false}},
        KeyNameCase{"Alt+Home", KeyEvent{key::Home, shift::Alt, false}},
        KeyNameCase{"Alt+Shift+Left", KeyEvent{key::Left, shift::Alt | shift::Shift, false}},
        KeyNameCase{"Shift+Alt+Left", KeyEvent{key::Left, shift::Alt | shift::Shift, false}},
        KeyNameCase{"Alt+Space", KeyEvent{key::Space, shift::Alt, false}},
        // With Alt or Ctrl nothing is typed: letters give the capital, digits the digit.
        KeyNameCase{"Alt+3", KeyEvent{'3', shift::Alt, false}},
        KeyNameCase{"Alt+h", KeyEvent{72, shift::Alt, false}},
        KeyNameCase{"Alt+H", KeyEvent{72, shift::Alt, false}},
        KeyNameCase{"Ctrl+c", KeyEvent{67, shift::Ctrl, false}},
        KeyNameCase{"Alt++", KeyEvent{'+', shift::Alt, false}},
        // Not keys.
        KeyNameCase{"", std::nullopt}, KeyNameCase{"Enterr", std::nullopt},
        KeyNameCase{"F0", std::nullopt}, KeyNameCase{"F13", std::nullopt},
        KeyNameCase{"Alt+", std::nullopt}, KeyNameCase{"Shift+1", std::nullopt},
        KeyNameCase{"Hyper+a", std::nullopt}));

} // namespace
} // namespace ui
