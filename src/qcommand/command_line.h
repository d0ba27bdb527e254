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

struct BuiltIn;

// One command line, in code page 850, as the command interpreter reads it.
struct Command {
    enum class Kind {
        Nothing,     // an empty line, or a label (":" first)
        ChangeDrive, // X: alone: `name` is the letter, in capitals
        BuiltIn,     // a row of builtIns(), given `tail`
        Program,     // anything else: `name` is the program's name as written, given `tail`
    };
    Kind kind = Kind::Nothing;
    bool echoSuppressed = false;      // the line began with "@"
    const BuiltIn* builtIn = nullptr; // the row of a Kind::BuiltIn
    std::string name;
    std::string tail; // what follows the built-in's or the program's name, as written
    std::optional<OutputRedirection> output;
    friend bool operator==(const Command&, const Command&) = default;
};

// Reads a command line as DOS does: a line starting with ":" is a label, which does nothing
// and is never echoed (the launch batch file's drive line is ":" alone for an entry without
// a drive); an "@" in front keeps a batch line from being echoed,
// output redirections are taken out wherever they stand outside quotes, and the first word
// names the command: a built-in when its letters are a row's name (findBuiltIn), else a
// program, whose name ends at a blank or at the switch character "/".
Command parseCommandLine(std::string_view line);

// The parameters of a program as it would see them: split at blanks, where a double-quoted
// stretch keeps its blanks and loses its quotes.
std::vector<std::string> splitParameters(std::string_view text);

} // namespace dos::qcommand
