#include "qcommand/command_line.h"

#include "text/cp850.h"

namespace dos::qcommand {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    text = skipBlanks(text);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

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

// A built-in's name is followed by the end of the line, a blank, or (CD only) the start of a
// directory: "CD\DOS", "CD..".
bool endsBuiltInName(std::string_view after, bool directoryMayFollow) {
    if (after.empty() || isBlank(after.front()))
        return true;
    return directoryMayFollow && (after.front() == '\\' || after.front() == '.');
}

void readEcho(std::string_view after, Command& command) {
    const auto message = skipBlanks(after);
    const auto word = text::upperCase(trimBlanks(message));
    if (word.empty()) {
        command.kind = Command::Kind::ShowEcho;
    } else if (word == "ON") {
        command.kind = Command::Kind::EchoOn;
    } else if (word == "OFF") {
        command.kind = Command::Kind::EchoOff;
    } else {
        command.kind = Command::Kind::EchoText;
        command.operand = message;
    }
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
        command.operand = text::upperCase(rest.substr(0, 1));
        return command;
    }

    std::size_t wordLength = 0;
    while (wordLength < rest.size() && isLetter(rest[wordLength]))
        ++wordLength;
    const auto word = text::upperCase(rest.substr(0, wordLength));
    const auto after = rest.substr(wordLength);
    if ((word == "CD" || word == "CHDIR") && endsBuiltInName(after, true)) {
        command.kind = Command::Kind::ChangeDirectory;
        auto parameters = splitParameters(after);
        if (!parameters.empty())
            command.operand = std::move(parameters.front());
    } else if (word == "ECHO" && endsBuiltInName(after, false)) {
        readEcho(after, command);
    } else if (word == "COPY" && endsBuiltInName(after, false)) {
        command.kind = Command::Kind::Copy;
        command.parameters = splitParameters(after);
    } else {
        const auto nameLength = rest.find_first_of(" \t/");
        command.kind = Command::Kind::Program;
        command.operand = rest.substr(0, nameLength);
        if (nameLength != std::string_view::npos)
            command.parameters = splitParameters(rest.substr(nameLength));
    }
    return command;
}

} // namespace dos::qcommand
