#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

class Interpreter;
struct Streams;

// How a built-in reads what follows its name.
enum class OperandForm {
    Text,  // as written, blanks and all: ECHO's message, IF's condition and command
    Words, // split at blanks outside quotes, the quotes taken off (splitParameters): COPY's names
};

// What a built-in is given, as its row's form reads it.
struct Operand {
    std::string text;               // OperandForm::Text
    std::vector<std::string> words; // OperandForm::Words
};

// One built-in command of the interpreter: its name, how its operand is read and what carries
// it out. Every built-in is a row of builtIns(), and nothing else names them.
struct BuiltIn {
    std::string_view name; // in capitals
    OperandForm operand;
    // Besides a blank or the end of the command, what may follow the name directly and so end
    // it: "\\./" lets "CD\DOS", "CD.." and "CD/usr/bin" be CD with a directory, "." lets
    // "ECHO." be ECHO. A built-in's name is otherwise the start of a program's name: "CDROM",
    // "ECHOES".
    std::string_view alsoEndsName;
    void (Interpreter::*handler)(const Operand&, const Streams&);
};

// The rows, in no particular order.
std::span<const BuiltIn> builtIns();

// The built-in a command names: `word`, the letters it starts with, is a row's name (letter
// case ignored) and `after`, what follows them, ends that name. None for a program.
const BuiltIn* findBuiltIn(std::string_view word, std::string_view after);

// The operand of a built-in whose name `tail` follows.
Operand readOperand(const BuiltIn& builtIn, std::string_view tail);

} // namespace dos::qcommand
