#include "qcommand/if_condition.h"

#include "qcommand/line_text.h"
#include "text/cp850.h"

#include <charconv>
#include <utility>

namespace dos::qcommand {
namespace {

// The word at the start of `text` (blanks skipped), up to a blank outside quotes or, when
// `stopAtEquals`, the first "==" outside quotes; `text` goes on after it.
std::string_view takeWord(std::string_view& text, bool stopAtEquals = false) {
    text = skipBlanks(text);
    bool quoted = false;
    std::size_t length = 0;
    for (; length < text.size(); ++length) {
        const char c = text[length];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (isBlank(c) || (stopAtEquals && text.substr(length).starts_with("=="))))
            break;
    }
    const auto word = text.substr(0, length);
    text.remove_prefix(length);
    return word;
}

// Takes `keyword` (letter case ignored) when it is the next word.
bool takeKeyword(std::string_view& text, std::string_view keyword) {
    auto rest = text;
    if (text::upperCase(takeWord(rest)) != keyword)
        return false;
    text = rest;
    return true;
}

std::optional<int> numberOf(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// One part of a name (before or after its last ".") against the same part of a pattern.
bool partMatches(std::string_view pattern, std::string_view part) {
    std::size_t i = 0;
    for (const char p : pattern) {
        if (p == '*')
            return true;
        if (i == part.size()) {
            if (p != '?')
                return false;
            continue;
        }
        if (p != '?' && text::upperCase(static_cast<std::uint8_t>(p)) !=
                            text::upperCase(static_cast<std::uint8_t>(part[i])))
            return false;
        ++i;
    }
    return i == part.size();
}

std::pair<std::string_view, std::string_view> nameAndExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

} // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name) {
    const auto [patternName, patternExtension] = nameAndExtension(pattern);
    const auto [fileName, fileExtension] = nameAndExtension(name);
    return partMatches(patternName, fileName) && partMatches(patternExtension, fileExtension);
}

std::optional<IfCommand> readIfCommand(std::string_view text) {
    IfCommand result;
    Condition& condition = result.condition;
    condition.negated = takeKeyword(text, "NOT");
    if (takeKeyword(text, "EXIST")) {
        condition.kind = Condition::Kind::Exist;
        condition.left = takeWord(text);
        if (condition.left.empty())
            return std::nullopt;
    } else if (takeKeyword(text, "ERRORLEVEL")) {
        condition.kind = Condition::Kind::ErrorLevel;
        const auto level = numberOf(takeWord(text));
        if (!level)
            return std::nullopt;
        condition.level = *level;
    } else {
        condition.left = takeWord(text, true);
        text = skipBlanks(text);
        if (condition.left.empty() || !text.starts_with("=="))
            return std::nullopt;
        text.remove_prefix(2);
        condition.right = takeWord(text);
        if (condition.right.empty())
            return std::nullopt;
    }
    result.command = skipBlanks(text);
    if (result.command.empty())
        return std::nullopt;
    return result;
}

} // namespace dos::qcommand
