// IF [NOT] EXIST name, IF [NOT] ERRORLEVEL n, IF [NOT] a==b, and the command they guard.

#include "qcommand/dos_messages.h"
#include "qcommand/if_condition.h"
#include "qcommand/interpreter.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace dos::qcommand {
namespace {

bool isWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// As DOS looks for a file: a file (not a directory) of that name, letter case ignored, or
// matching it as a wildcard, in the directory the name gives; NUL, the device every directory
// holds, stands for the directory itself, so "IF EXIST C:\GAMES\NUL" asks for the directory.
bool fileExists(std::string name, const host::WorkingDirectories& directories,
                const host::DriveMap& drives) {
    std::erase(name, '"');
    const auto cut = name.find_last_of("\\/:");
    const std::string_view in =
        cut == std::string::npos ? "" : std::string_view(name).substr(0, cut + 1);
    const std::string_view last = std::string_view(name).substr(in.size());
    if (last.empty())
        return false;
    try {
        const std::string hostDirectory = host::hostPathOf(
            in.empty() ? directories.current() : host::canonicalise(in, directories), drives);
        if (!host::isDirectory(hostDirectory))
            return false;
        if (text::upperCase(last) == "NUL")
            return true;
        const host::HostDirectory directory(hostDirectory);
        std::error_code failed;
        return std::ranges::any_of(
            directory.entries(), [&](const host::HostDirectory::Entry& entry) {
                return (isWildcard(last) ? matchesWildcard(last, entry.dosName)
                                         : text::compareIgnoringCase(last, entry.dosName) == 0) &&
                       std::filesystem::is_regular_file(directory.pathOf(entry), failed);
            });
    } catch (const text::RunTimeError&) {
        return false; // no such directory, or one that cannot be read: no file DOS can see
    }
}

} // namespace

void Interpreter::ifCommand(const Operand& operand, const Streams& streams) {
    const auto command = readIfCommand(operand.text);
    if (!command) {
        refuse(kSyntaxError);
        return;
    }
    const Condition& condition = command->condition;
    bool holds = false;
    switch (condition.kind) {
    case Condition::Kind::Exist:
        holds = fileExists(condition.left, directories_, setup_.drives);
        break;
    case Condition::Kind::ErrorLevel:
        holds = errorLevel_ >= condition.level;
        break;
    case Condition::Kind::Equal:
        holds = condition.left == condition.right;
        break;
    }
    if (holds != condition.negated)
        carryOut(readCommand(command->command), streams);
}

} // namespace dos::qcommand
