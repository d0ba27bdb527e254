// The pure parts of the batch language: DOS wildcards, and text crossing to a Linux program.

#include "qcommand/host_text.h"
#include "qcommand/if_condition.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace dos::qcommand {
namespace {

TEST(MatchesWildcard, MatchesNameAndExtensionEachAsDosDoes) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.SAV", "GAME.SAV", true},  {"*.sav", "game.SAV", true}, {"*.SAV", "GAME.SAVE", false},
        {"G?ME.*", "GAME.TXT", true}, {"G?ME.*", "GAME", true},    {"GAME?", "GAME", true},
        {"GAME?", "GAMES", true},     {"GAME?", "GAMESS", false},  {"*", "README", true},
        {"*", "READ.ME", false},      {"*.*", "README", true},     {"*.*", "a.b.c", true},
        {"*.C", "a.b.c", true},       {"A*.TXT", "ABC.TXT", true}, {"A*.TXT", "BAC.TXT", false},
        {"?.TXT", ".TXT", true},      {"\x87*", "\x80X", true}, // ç and Ç
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(HostText, ControlCharactersStayThemselvesAndLettersBecomeUtf8) {
    const struct {
        std::string dos;
        std::optional<std::string> host;
    } cases[] = {
        {"a\tb\x1B\x7F", "a\tb\x1B\x7F"},
        {"\x82t\x82 \xE1", "\xC3\xA9t\xC3\xA9 \xC3\x9F"},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toHostText(c.dos), c.host) << c.dos;
}

TEST(HostText, WhatCodePage850CannotSayIsRefused) {
    const struct {
        std::string host;
        std::optional<std::string> dos;
    } cases[] = {
        {"a\tb", "a\tb"},
        {"\xC3\xA9", "\x82"},
        {"\xE2\x97\x8B", std::nullopt}, // the picture of a tab is no character of the host's
        {"\xE6\x97\xA5", std::nullopt}, // a character code page 850 lacks
        {"\xC3", std::nullopt},         // not UTF-8
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromHostText(c.host), c.dos) << c.host;
}

} // namespace
} // namespace dos::qcommand
