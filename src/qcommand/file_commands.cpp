// The commands that move about the drives and copy files: X:, CD (CHDIR) and COPY.

#include "dos/host/copy_command.h"
#include "qcommand/command_output.h"
#include "qcommand/dos_messages.h"
#include "qcommand/dos_text_lines.h"
#include "qcommand/interpreter.h"
#include "qcommand/return_pause.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <sstream>
#include <sys/stat.h>

namespace dos::qcommand {
namespace {

bool isDriveAlone(std::string_view name) {
    return name.size() == 2 && name[1] == ':';
}

bool isHostDirectory(const host::DosPath& path, const host::DriveMap& drives) {
    try {
        const auto hostPath = host::hostPathOf(path, drives);
        struct stat status {};
        return ::stat(hostPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    } catch (const text::RunTimeError&) {
        return false;
    }
}

// A drive is there when it is mapped to a directory that exists.
bool driveExists(char drive, const host::DriveMap& drives) {
    return isHostDirectory(host::DosPath{drive, {}}, drives);
}

} // namespace

host::DosPath Interpreter::inCapitals(host::DosPath path) {
    for (auto& component : path.components)
        component = text::upperCase(component);
    return path;
}

void Interpreter::changeDrive(char drive) {
    if (driveExists(drive, setup_.drives))
        directories_.changeDrive(drive);
    else
        refuse(kInvalidDrive);
}

void Interpreter::changeDirectoryCommand(const Operand& operand, CommandOutput& output) {
    if (operand.words.empty()) {
        output.line(directories_.current().text());
        return;
    }
    const std::string_view directory = operand.words.front();
    if (isDriveAlone(directory)) {
        if (driveExists(directory.front(), setup_.drives))
            output.line(directories_.of(directory.front()).text());
        else
            refuse(kInvalidDrive);
        return;
    }
    host::DosPath path;
    try {
        path = host::canonicalise(directory, directories_);
    } catch (const text::RunTimeError&) {
        refuse(kInvalidDirectory);
        return;
    }
    if (!driveExists(path.drive, setup_.drives)) {
        refuse(kInvalidDrive);
    } else if (!isHostDirectory(path, setup_.drives)) {
        refuse(kInvalidDirectory);
    } else {
        directories_.changeDirectory(inCapitals(std::move(path)));
    }
}

// COPY with a source and a target, the one form the system uses; its messages go wherever
// the line's output goes.
void Interpreter::copyCommand(const Operand& operand, CommandOutput& output) {
    const auto& names = operand.words;
    if (names.size() != 2) {
        refuse(names.size() < 2 ? kRequiredParameterMissing : kTooManyParameters);
        return;
    }
    std::ostringstream messages;
    const bool copied = !host::carryOutCopy(host::CopyCommand{names[0], names[1]}, directories_,
                                            setup_.drives, messages);
    for (const auto& line : dosTextLines(messages.str()))
        output.line(text::fromUtf8(line).value_or(line));
    exitCode_ = copied ? 0 : 1;
    if (!copied)
        oweReturnPrompt(std::string(kReturnPrompt), false);
}

} // namespace dos::qcommand
