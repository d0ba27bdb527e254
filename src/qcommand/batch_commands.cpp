// The commands of the batch language: what a batch file says and how it goes on.

#include "qcommand/command_output.h"
#include "qcommand/interpreter.h"
#include "qcommand/line_text.h"
#include "text/cp850.h"

namespace dos::qcommand {

// ECHO alone shows the state, ECHO ON and ECHO OFF set it, and any other text is the message.
void Interpreter::echoCommand(const Operand& operand, CommandOutput& output) {
    const auto message = skipBlanks(operand.text);
    const auto word = text::upperCase(trimBlanks(message));
    if (word.empty())
        output.line(echo_ ? "ECHO is on" : "ECHO is off");
    else if (word == "ON" || word == "OFF")
        echo_ = word == "ON";
    else
        output.line(message);
}

} // namespace dos::qcommand
