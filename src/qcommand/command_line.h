#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

// Where the output of a command goes instead of the console: ">NAME" or ">>NAME" (appended).
struct OutputRedirection {
    std::string target; // a DOS name as written; "NUL" discards
    bool append = false;
    friend bool operator==(const OutputRedirection&, const OutputRedirection&) = default;
};

// What a command reads instead of the keyboard ("<NAME") and writes instead of the console.
struct Redirections {
    std::optional<std::string> input; // a DOS name as written
    std::optional<OutputRedirection> output;
    friend bool operator==(const Redirections&, const Redirections&) = default;
};

struct BuiltIn;

// One command of a command line, in code page 850.
struct Command {
    enum class Kind {
        Nothing,     // an empty command
        ChangeDrive, // X: alone: `name` is the letter, in capitals
        BuiltIn,     // a row of builtIns(), given `tail`
        Program,     // anything else: `name` is the program's name as written, given `tail`
    };
    Kind kind = Kind::Nothing;
    const BuiltIn* builtIn = nullptr; // the row of a Kind::BuiltIn
    std::string name;
    std::string tail; // what follows the built-in's or the program's name, as written
    Redirections redirections;
    friend bool operator==(const Command&, const Command&) = default;
};

// A command line as the command interpreter reads it: the commands of a pipe, "|" between
// them, each with its own redirections.
struct CommandLine {
    bool echoSuppressed = false;   // the line began with "@"
    std::vector<Command> pipeline; // none for an empty line or a label
    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// Reads a command line as DOS does: a line starting with ":" is a label, which does nothing
// and is never echoed (the launch batch file's drive line is ":" alone for an entry without
// a drive); an "@" in front keeps a batch line from being echoed; the line is cut into the
// commands of a pipe at each "|", and each command's redirections are taken out wherever
// they stand, all outside double quotes. Each command is then read by readCommand.
CommandLine parseCommandLine(std::string_view line);

// One command without redirections, as a line's and as the command that IF and CALL carry
// out: its first word names it, a built-in when its letters are a row's name (findBuiltIn),
// else a program, whose name ends at a blank or at the switch character "/".
Command readCommand(std::string_view text);

// The parameters of a program as it would see them: split at blanks, where a double-quoted
// stretch keeps its blanks and loses its quotes.
std::vector<std::string> splitParameters(std::string_view text);

} // namespace dos::qcommand
