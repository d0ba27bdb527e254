#include "menu/entry_search.h"
#include "menu/list_item.h"
#include "text/cp850.h"

#include <gtest/gtest.h>

namespace {

std::string listLine(std::string_view description) {
    store::MenuRecord record;
    record.blank();
    record.set(store::Field::ItemDescription, description);
    record.set(store::Field::ProgramName, "EDIT");
    record.set(store::Field::PathName, "\\WORD");
    return menu::menuListItem(record, 12);
}

std::string cp850(std::string_view utf8) {
    return text::fromUtf8(utf8).value();
}

struct MatchCase {
    const char* description; // UTF-8
    const char* text;
    bool found;
};

TEST(DescriptionMatch, LetterCaseIsIgnoredByTheCodePage850RuleInTheDescriptionAlone) {
    const MatchCase cases[] = {
        {"Text editor", "EDIT", true},
        {"Text editor", "xt ed", true},
        {"Text ÉDITOR", "édit", true}, // accented capitals of code page 850
        {"Smørrebrød", "SMØRREBRØD", true},
        {"Straße", "STRASSE", false}, // ß has no capital: no letters are made up
        {"Yes", "ÿ", true},           // the table's own rule: ÿ's capital is Y
        {"Text editor", "", true},
        {"Text editor", "editors", false},
        {"Text editor", "editor ", false}, // the field's padding is no text
        {"Games", "EDIT", false},          // the program name is not looked in
        {"Games", "WORD", false},          // nor the directory
        {"Games", "12", false},            // nor the record number
        {"Thirty characters exactly 1234", "1234", true},
        {"Thirty characters exactly 1234", "thirty characters exactly 1234", true},
        {"Thirty characters exactly 1234", "Thirty characters exactly 12345", false},
        // Where the text may be looked for next: past a place the text's bytes repeat in, or
        // its last byte does, in either case.
        {"Mississippi", "SSIP", true},
        {"Mississippi", "issipi", false},
        {"aaab", "AAB", true},
        {"Text editor", "text", true},
        {"Text editor", "oR", true},
        {"Office program 123456", "program 10000O", false},
        {"Office program 100000", "program 10000O", false},
        {"Office program 10000o", "program 10000O", true},
        {"Élan ÉLAN élan", "Élan ÉLAN élan", true},
    };
    for (const MatchCase& c : cases) {
        const menu::DescriptionMatch matches(cp850(c.text));
        EXPECT_EQ(matches(listLine(cp850(c.description))), c.found)
            << c.description << " / " << c.text;
    }
}

TEST(DescriptionMatch, LinesShorterThanTheFieldsAreLookedInAsTheyStand) {
    const menu::DescriptionMatch matches("ENTRY");
    EXPECT_TRUE(matches(" Entry 1000"));
    EXPECT_FALSE(matches(" Ent"));
    EXPECT_FALSE(matches(""));
}

} // namespace
