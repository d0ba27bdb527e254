#include "dos/host/copy_command.h"

#include "dos/host/command_messages.h"
#include "dos/host/drive_confinement.h"
#include "dos/host/file_descriptor.h"
#include "dos/host/host_error.h"
#include "dos/host/work_file.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <cerrno>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <vector>

namespace dos::host {
namespace {

using text::ErrorCode;
using text::RunTimeError;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const auto start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            result.push_back(text.substr(start, i - start));
    }
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return text::compareIgnoringCase(a, b) == 0;
}

std::string baseName(const std::string& hostPath) {
    return hostPath.substr(hostPath.rfind('/') + 1);
}

struct Status {
    bool exists = false;
    struct stat info {};
};

Status statusOf(const std::string& hostPath) {
    Status status;
    status.exists = ::stat(hostPath.c_str(), &status.info) == 0;
    return status;
}

CopyFailure failureOf(std::string_view message, const RunTimeError& error) {
    return {std::string(message), error.code()};
}

// What went wrong, in COPY's words; none when the copy succeeded.
std::optional<CopyFailure> copyFile(const CopyCommand& command,
                                    const WorkingDirectories& directories, const DriveMap& drives,
                                    const InjectedFailure& injected) {
    const auto failIfInjected = [&injected](Operation operation) {
        if (const int error = injected ? injected(operation) : 0)
            raiseHostError(error);
    };
    CopyFailure notFound{"File not found - " + text::toUtf8(command.source),
                         ErrorCode::FileNotFound};
    DosPath source;
    std::string sourcePath;
    try {
        source = canonicalise(command.source, directories);
        sourcePath = hostPathOf(source, drives);
    } catch (const RunTimeError&) {
        return notFound;
    }
    const auto sourceStatus = statusOf(sourcePath);
    if (!sourceStatus.exists || S_ISDIR(sourceStatus.info.st_mode))
        return notFound;

    DosPath target;
    std::string targetPath;
    try {
        target = canonicalise(command.target, directories);
        if (!drives.root(target.drive))
            return CopyFailure{std::string(kInvalidDrive), ErrorCode::PathNotFound};
        targetPath = hostPathOf(target, drives);
    } catch (const RunTimeError& e) {
        return failureOf(kFileCreationError, e);
    }
    if (auto target = statusOf(targetPath); target.exists && S_ISDIR(target.info.st_mode))
        targetPath.append("/").append(baseName(sourcePath));
    if (const auto target = statusOf(targetPath); target.exists &&
                                                  target.info.st_dev == sourceStatus.info.st_dev &&
                                                  target.info.st_ino == sourceStatus.info.st_ino)
        return CopyFailure{"File cannot be copied onto itself", ErrorCode::PathFileAccessError};

    std::optional<FileDescriptor> from;
    try {
        refuseOutsideRoot(sourcePath, *drives.root(source.drive), LastComponent::Followed);
        from.emplace(sourcePath, O_RDONLY);
    } catch (const RunTimeError& e) {
        return failureOf("Access denied", e);
    }
    std::optional<FileDescriptor> to;
    try {
        refuseOutsideRoot(targetPath, *drives.root(target.drive), LastComponent::Itself);
        failIfInjected(Operation::Open);
        to.emplace(createWorkFile(targetPath, targetPath));
    } catch (const RunTimeError& e) {
        return failureOf(kFileCreationError, e);
    }
    try {
        std::vector<std::uint8_t> chunk(64 * 1024);
        std::int64_t offset = 0;
        while (const auto read = from->readAt(offset, chunk)) {
            failIfInjected(Operation::Write);
            to->writeAllAt(offset, std::span(chunk).first(read), offset);
            offset += static_cast<std::int64_t>(read);
        }
        failIfInjected(Operation::Close);
        // DOS's COPY does not carry the read-only mark over.
        putInPlace(*to, targetPath, (from->status().st_mode & 0777) | S_IWUSR);
    } catch (const RunTimeError& e) {
        // The work file goes with `to`; the target is as it was.
        return failureOf(
            e.code() == ErrorCode::DiskFull ? "Insufficient disk space" : kFileCreationError, e);
    }
    return std::nullopt;
}

} // namespace

std::optional<CopyCommand> parseCopyCommand(std::string_view line) {
    CopyCommand command;
    if (const auto redirection = line.find('>'); redirection != std::string_view::npos) {
        const auto device = words(line.substr(redirection + 1));
        if (device.size() != 1 || !equalsIgnoringCase(device[0], "nul"))
            return std::nullopt;
        command.messagesDiscarded = true;
        line = line.substr(0, redirection);
    }
    const auto parts = words(line);
    if (parts.size() != 3 || !equalsIgnoringCase(parts[0], "copy") || parts[1].front() == '/' ||
        parts[2].front() == '/')
        return std::nullopt;
    command.source = parts[1];
    command.target = parts[2];
    return command;
}

std::optional<CopyFailure> carryOutCopy(const CopyCommand& command,
                                        const WorkingDirectories& directories,
                                        const DriveMap& drives, std::ostream& messages,
                                        const InjectedFailure& injected) {
    auto failure = copyFile(command, directories, drives, injected);
    if (!command.messagesDiscarded) {
        if (failure)
            messages << failure->message << '\n';
        messages << "        " << (failure ? 0 : 1) << " file(s) copied\n";
    }
    return failure;
}

} // namespace dos::host
