#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dos::qcommand {

// What IF tests: IF [NOT] EXIST name, IF [NOT] ERRORLEVEL n, IF [NOT] a==b.
struct Condition {
    enum class Kind { Exist, ErrorLevel, Equal };
    Kind kind = Kind::Equal;
    bool negated = false;
    std::string left;  // Exist: the name; Equal: the text before "=="
    std::string right; // Equal: the text after it
    int level = 0;     // ErrorLevel: true from this exit status up
    friend bool operator==(const Condition&, const Condition&) = default;
};

// An IF command: the condition and the command carried out when it holds.
struct IfCommand {
    Condition condition;
    std::string command;
    friend bool operator==(const IfCommand&, const IfCommand&) = default;
};

// Reads what follows IF, as DOS reads it: the words NOT, EXIST and ERRORLEVEL in any letter
// case, each ended by a blank; the texts compared may have blanks around "==" and keep their
// quotes, and a double-quoted stretch keeps its blanks. None when it is no condition followed
// by a command (DOS's "Syntax error"): a comparison without "==" or with an empty side, an
// ERRORLEVEL that is not a number, nothing after the condition.
std::optional<IfCommand> readIfCommand(std::string_view text);

// Whether a file name matches a DOS wildcard, as IF EXIST matches "*.SAV": the name and the
// pattern are each cut at their last "." into a name and an extension, matched one with the
// other; "*" stands for the rest of its part, "?" for any one character or none at its end;
// letter case is ignored. A pattern without a "." matches names without an extension.
bool matchesWildcard(std::string_view pattern, std::string_view name);

} // namespace dos::qcommand
