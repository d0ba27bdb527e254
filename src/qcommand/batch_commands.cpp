// The commands of the batch language: what a batch file says, and how it goes on.

#include "dos/host/single_keys.h"
#include "qcommand/command_output.h"
#include "qcommand/dos_messages.h"
#include "qcommand/interpreter.h"
#include "qcommand/line_text.h"
#include "qcommand/return_pause.h"
#include "text/cp850.h"

namespace dos::qcommand {

// ECHO alone shows the state, ECHO ON and ECHO OFF set it, and any other text is the message,
// from after the blank or the dot that ends ECHO's name, blanks and all; ECHO. with nothing after
// it is an empty line.
void Interpreter::echoCommand(const Operand& operand, const Streams& streams) {
    std::string_view message = operand.text;
    const bool dot = message.starts_with('.');
    if (dot || (!message.empty() && isBlank(message.front())))
        message.remove_prefix(1);
    if (dot) {
        streams.output.line(message);
        return;
    }
    const auto word = text::upperCase(trimBlanks(message));
    if (word.empty())
        streams.output.line(echo_ ? "ECHO is on" : "ECHO is off");
    else if (word == "ON" || word == "OFF")
        echo_ = word == "ON";
    else
        streams.output.line(message);
}

void Interpreter::remarkCommand(const Operand&, const Streams&) {}

// Ctrl+C for the key asks, as after a program that Ctrl+C ended, whether the batch file is to
// go on.
void Interpreter::pauseCommand(const Operand&, const Streams& streams) {
    streams.output.text("Press any key to continue . . .");
    console_.flush();
    if (waitForKey(keyboard_) == host::kCtrlC) {
        streams.output.text("^C");
        interrupted_ = true;
    }
    streams.output.line("");
}

// Outside a batch file, SHIFT and GOTO do nothing.
void Interpreter::shiftCommand(const Operand&, const Streams&) {
    if (!batchFiles_.empty())
        batchFiles_.back().shift();
}

// A label that is not there ends the batch file.
void Interpreter::goToCommand(const Operand& operand, const Streams&) {
    if (batchFiles_.empty())
        return;
    std::string_view label;
    if (!operand.words.empty())
        label = operand.words.front();
    if (label.starts_with(':'))
        label.remove_prefix(1);
    if (!batchFiles_.back().goTo(label)) {
        refuse(kLabelNotFound);
        endBatchFile();
    }
}

// The command that follows, a batch file above all, which then comes back to the line after
// the CALL when it ends.
void Interpreter::callCommand(const Operand& operand, const Streams& streams) {
    carryOut(readCommand(operand.text), streams, true);
}

} // namespace dos::qcommand
