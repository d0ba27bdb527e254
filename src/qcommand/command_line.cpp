#include "qcommand/command_line.h"

#include "qcommand/built_ins.h"
#include "qcommand/line_text.h"
#include "text/cp850.h"

#include <algorithm>

namespace dos::qcommand {
namespace {

bool isRedirection(char c) {
    return c == '<' || c == '>';
}

// The parts of a line between the "|"s that stand outside quotes.
std::vector<std::string_view> pipeParts(std::string_view line) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '|' && !quoted) {
            parts.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(line.substr(start));
    return parts;
}

// The command without its redirections, which go to `redirections`; of each kind the last
// one is the one that counts, as in DOS. A target ends at a blank or at the next redirection.
std::string withoutRedirections(std::string_view text, Redirections& redirections) {
    std::string rest;
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        if (!isRedirection(c) || quoted) {
            rest += c;
            ++i;
            continue;
        }
        OutputRedirection output;
        ++i;
        if (c == '>' && i < text.size() && text[i] == '>') {
            output.append = true;
            ++i;
        }
        while (i < text.size() && isBlank(text[i]))
            ++i;
        std::string target;
        while (i < text.size() && !isBlank(text[i]) && !isRedirection(text[i]))
            target += text[i++];
        if (c == '<') {
            redirections.input = std::move(target);
        } else {
            output.target = std::move(target);
            redirections.output = std::move(output);
        }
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

Command readCommand(std::string_view text) {
    Command command;
    const std::string_view rest = skipBlanks(text);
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

CommandLine parseCommandLine(std::string_view line) {
    CommandLine commandLine;
    std::string_view rest = skipBlanks(line);
    if (rest.starts_with(':'))
        return commandLine; // a label, redirections and all
    if (rest.starts_with('@')) {
        commandLine.echoSuppressed = true;
        rest.remove_prefix(1);
    }
    if (skipBlanks(rest).empty())
        return commandLine;
    for (const auto part : pipeParts(rest)) {
        Redirections redirections;
        Command command = readCommand(withoutRedirections(part, redirections));
        command.redirections = std::move(redirections);
        commandLine.pipeline.push_back(std::move(command));
    }
    return commandLine;
}

} // namespace dos::qcommand
