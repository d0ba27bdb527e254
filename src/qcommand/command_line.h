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

// One command line, in code page 850, as the command interpreter reads it.
struct Command {
    enum class Kind {
        Nothing,         // an empty line, or a label (":" first)
        ShowEcho,        // ECHO alone
        EchoOn,          // ECHO ON
        EchoOff,         // ECHO OFF
        EchoText,        // ECHO followed by a message: `operand` is the message
        ChangeDrive,     // X: alone: `operand` is the letter
        ChangeDirectory, // CD or CHDIR: `operand` is the directory, empty to show the current one
        Copy,            // COPY: `parameters` are its names
        Program,         // anything else: `operand` is the program's name as written
    };
    Kind kind = Kind::Nothing;
    bool echoSuppressed = false; // the line began with "@"
    std::string operand;
    std::vector<std::string> parameters;
    std::optional<OutputRedirection> output;
    friend bool operator==(const Command&, const Command&) = default;
};

// Reads a command line as DOS does: a line starting with ":" is a label, which does nothing
// and is never echoed (the launch batch file's drive line is ":" alone for an entry without
// a drive); an "@" in front keeps a batch line from being echoed,
// output redirections are taken out wherever they stand outside quotes, and the first word
// names the command. A built-in's name ends where a letter stops, so "CD\DOS" and "CD.." are
// CD with a directory; a program's name ends at a blank or at the switch character "/".
Command parseCommandLine(std::string_view line);

// The parameters of a program as it would see them: split at blanks, where a double-quoted
// stretch keeps its blanks and loses its quotes.
std::vector<std::string> splitParameters(std::string_view text);

} // namespace dos::qcommand
