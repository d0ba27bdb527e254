// The commands that move about the drives and copy files: X:, CD (CHDIR) and COPY.

#include "dos/host/copy_command.h"
#include "qcommand/command_output.h"
#include "qcommand/dos_messages.h"
#include "qcommand/dos_text_lines.h"
#include "qcommand/host_text.h"
#include "qcommand/interpreter.h"
#include "qcommand/line_text.h"
#include "qcommand/return_pause.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace dos::qcommand {
namespace {

bool isDriveAlone(std::string_view name) {
    return name.size() == 2 && name[1] == ':';
}

bool isHostDirectory(const host::DosPath& path, const host::DriveMap& drives) {
    try {
        return host::isDirectory(host::hostPathOf(path, drives));
    } catch (const text::RunTimeError&) {
        return false;
    }
}

// A drive is there when it is mapped to a directory that exists.
bool driveExists(char drive, const host::DriveMap& drives) {
    return isHostDirectory(host::DosPath{drive, {}}, drives);
}

// The DOS directory of a host directory, as the drive map has it or, failing that, as its
// links lead (a drive may be mapped to where a link points); none when no drive holds it.
std::optional<host::DosPath> dosDirectoryHolding(const std::string& hostPath,
                                                 const host::DriveMap& drives) {
    std::error_code noSuchPath;
    for (const auto& path : {hostPath, std::filesystem::canonical(hostPath, noSuchPath).string()}) {
        try {
            return host::dosDirectoryOf(path, drives);
        } catch (const text::RunTimeError&) {
        }
    }
    return std::nullopt;
}

} // namespace

host::DosPath Interpreter::inCapitals(host::DosPath path) {
    for (auto& component : path.components)
        component = text::upperCase(component);
    return path;
}

void Interpreter::changeDrive(char drive) {
    if (!driveExists(drive, setup_.drives)) {
        refuse(kInvalidDrive);
        return;
    }
    directories_.changeDrive(drive);
    linuxPathMissed_ = false;
}

// CD alone shows the current directory, CD X: the one of drive X, and CD with a directory
// makes it its drive's current one. A directory written the Linux way, "/usr/bin" (as a Path
// typed into a menu entry), is that host directory on the drive that holds it, which becomes
// the current drive.
void Interpreter::changeDirectoryCommand(const Operand& operand, const Streams& streams) {
    std::string unquoted(trimBlanks(operand.text));
    std::erase(unquoted, '"');
    if (unquoted.starts_with('/')) {
        changeToLinuxDirectory(unquoted);
        return;
    }
    const auto words = splitParameters(operand.text);
    if (words.empty()) {
        streams.output.line(directories_.current().text());
        return;
    }
    const std::string_view directory = words.front();
    if (isDriveAlone(directory)) {
        if (driveExists(directory.front(), setup_.drives))
            streams.output.line(directories_.of(directory.front()).text());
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
        linuxPathMissed_ = false;
    }
}

// The whole rest of the line is the path, blanks and all, quotes taken off. Its names keep
// the host's letter case, so that the lookup leads back to exactly that directory. Where it
// leads nowhere, no program runs until the next change of drive or directory: the launch batch
// file's next line would otherwise run the entry's program in the menu's own directory.
void Interpreter::changeToLinuxDirectory(std::string_view path) {
    linuxPathMissed_ = true;
    const auto hostText = toHostText(path);
    const auto hostPath =
        hostText ? std::filesystem::path(*hostText).lexically_normal().string() : std::string();
    if (!hostText || !host::isDirectory(hostPath)) {
        refuse(kInvalidDirectory);
        return;
    }
    const auto directory = dosDirectoryHolding(hostPath, setup_.drives);
    if (!directory) {
        refuse(kInvalidDrive);
        return;
    }
    directories_.changeDrive(directory->drive);
    directories_.changeDirectory(*directory);
    linuxPathMissed_ = false;
}

// COPY with a source and a target, or a source alone, which is copied into the current
// directory; its messages go wherever the line's output goes.
void Interpreter::copyCommand(const Operand& operand, const Streams& streams) {
    const auto& names = operand.words;
    if (names.empty() || names.size() > 2) {
        refuse(names.empty() ? kRequiredParameterMissing : kTooManyParameters);
        return;
    }
    std::ostringstream messages;
    const bool copied =
        !host::carryOutCopy(host::CopyCommand{names[0], names.size() == 2 ? names[1] : "."},
                            directories_, setup_.drives, messages);
    for (const auto& line : dosTextLines(messages.str()))
        streams.output.line(text::fromUtf8(line).value_or(line));
    exitCode_ = copied ? 0 : 1;
    if (!copied)
        oweReturnPrompt(std::string(kReturnPrompt), false);
}

} // namespace dos::qcommand
