#include "qcommand/built_ins.h"

#include "qcommand/command_line.h"
#include "qcommand/interpreter.h"
#include "qcommand/line_text.h"
#include "text/cp850.h"

#include <algorithm>

namespace dos::qcommand {

std::span<const BuiltIn> builtIns() {
    using I = Interpreter;
    static constexpr BuiltIn kRows[] = {
        {"CALL", OperandForm::Text, "", &I::callCommand},
        {"CD", OperandForm::Text, "\\./", &I::changeDirectoryCommand},
        {"CHDIR", OperandForm::Text, "\\./", &I::changeDirectoryCommand},
        {"COPY", OperandForm::Words, "", &I::copyCommand},
        {"ECHO", OperandForm::Text, ".", &I::echoCommand},
        {"GOTO", OperandForm::Words, "", &I::goToCommand},
        {"IF", OperandForm::Text, "", &I::ifCommand},
        {"PAUSE", OperandForm::Words, "", &I::pauseCommand},
        {"REM", OperandForm::Text, "", &I::remarkCommand},
        {"SHIFT", OperandForm::Words, "", &I::shiftCommand},
    };
    return kRows;
}

const BuiltIn* findBuiltIn(std::string_view word, std::string_view after) {
    const auto name = text::upperCase(word);
    const auto rows = builtIns();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const BuiltIn& builtIn) { return builtIn.name == name; });
    if (row == rows.end())
        return nullptr;
    const bool endsName = after.empty() || isBlank(after.front()) ||
                          row->alsoEndsName.find(after.front()) != std::string_view::npos;
    return endsName ? &*row : nullptr;
}

Operand readOperand(const BuiltIn& builtIn, std::string_view tail) {
    switch (builtIn.operand) {
    case OperandForm::Text:
        return {std::string(tail), {}};
    case OperandForm::Words:
        return {{}, splitParameters(tail)};
    }
    return {};
}

} // namespace dos::qcommand
