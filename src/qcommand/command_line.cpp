#include "qcommand/command_line.h"

#include "qcommand/built_ins.h"
#include "qcommand/line_text.h"
#include "text/cp850.h"

#include <algorithm>

namespace dos::qcommand {
namespace {

// The line without its output redirections; the last one is the one that counts, as in DOS.
std::string withoutRedirections(std::string_view line, std::optional<OutputRedirection>& output) {
    std::string rest;
    bool quoted = false;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        if (c != '>' || quoted) {
            rest += c;
            ++i;
            continue;
        }
        OutputRedirection redirection;
        ++i;
        if (i < line.size() && line[i] == '>') {
            redirection.append = true;
            ++i;
        }
        while (i < line.size() && isBlank(line[i]))
            ++i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != '>')
            redirection.target += line[i++];
        output = std::move(redirection);
    }
    return rest;
}

} // namespace

std::vector<std::string> splitParameters(std::string_view text) {
    std::vector<std::string> parameters;
    std::string current;
    bool inParameter = false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inParameter = true;
        } else if (isBlank(c) && !quoted) {
            if (inParameter)
                parameters.push_back(std::move(current));
            current.clear();
            inParameter = false;
        } else {
            current += c;
            inParameter = true;
        }
    }
    if (inParameter)
        parameters.push_back(std::move(current));
    return parameters;
}

Command parseCommandLine(std::string_view line) {
    Command command;
    if (skipBlanks(line).starts_with(':'))
        return command; // a label, redirections and all
    const std::string text = withoutRedirections(line, command.output);
    std::string_view rest = skipBlanks(text);
    if (!rest.empty() && rest.front() == '@') {
        command.echoSuppressed = true;
        rest = skipBlanks(rest.substr(1));
    }
    if (rest.empty())
        return command;

    if (rest.size() >= 2 && isLetter(rest[0]) && rest[1] == ':' &&
        skipBlanks(rest.substr(2)).empty()) {
        command.kind = Command::Kind::ChangeDrive;
        command.name = text::upperCase(rest.substr(0, 1));
        return command;
    }

    std::size_t wordLength = 0;
    while (wordLength < rest.size() && isLetter(rest[wordLength]))
        ++wordLength;
    if (const auto* builtIn = findBuiltIn(rest.substr(0, wordLength), rest.substr(wordLength))) {
        command.kind = Command::Kind::BuiltIn;
        command.builtIn = builtIn;
        command.tail = rest.substr(wordLength);
        return command;
    }
    const auto nameLength = std::min(rest.find_first_of(" \t/"), rest.size());
    command.kind = Command::Kind::Program;
    command.name = rest.substr(0, nameLength);
    command.tail = rest.substr(nameLength);
    return command;
}

} // namespace dos::qcommand
