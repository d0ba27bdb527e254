#include "dos/host/copy_command.h"

#include "dos/host/command_messages.h"
#include "dos/host/drive_confinement.h"
#include "dos/host/file_descriptor.h"
#include "dos/host/host_error.h"
#include "text/cp850.h"
#include "text/run_time_error.h"

#include <cerrno>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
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

// What went wrong, in COPY's words; empty when the copy succeeded.
std::string copyFile(const CopyCommand& command, const WorkingDirectories& directories,
                     const DriveMap& drives, const InjectedFailure& injected) {
    const auto failIfInjected = [&injected](Operation operation) {
        if (const int error = injected ? injected(operation) : 0)
            raiseHostError(error);
    };
    const std::string notFound = "File not found - " + text::toUtf8(command.source);
    std::string sourcePath;
    try {
        sourcePath = hostPathOfName(command.source, directories, drives);
    } catch (const RunTimeError&) {
        return notFound;
    }
    const auto source = statusOf(sourcePath);
    if (!source.exists || S_ISDIR(source.info.st_mode))
        return notFound;

    DosPath target;
    std::string targetPath;
    try {
        target = canonicalise(command.target, directories);
        if (!drives.root(target.drive))
            return std::string(kInvalidDrive);
        targetPath = hostPathOf(target, drives);
    } catch (const RunTimeError&) {
        return std::string(kFileCreationError);
    }
    if (auto target = statusOf(targetPath); target.exists && S_ISDIR(target.info.st_mode))
        targetPath.append("/").append(baseName(sourcePath));
    if (const auto target = statusOf(targetPath); target.exists &&
                                                  target.info.st_dev == source.info.st_dev &&
                                                  target.info.st_ino == source.info.st_ino)
        return "File cannot be copied onto itself";

    std::optional<FileDescriptor> from;
    try {
        from.emplace(sourcePath, O_RDONLY);
    } catch (const RunTimeError&) {
        return "Access denied";
    }
    std::optional<FileDescriptor> to;
    try {
        refuseOutsideRoot(targetPath, *drives.root(target.drive), LastComponent::Followed);
        failIfInjected(Operation::Open);
        to.emplace(targetPath, O_WRONLY | O_CREAT | O_TRUNC);
    } catch (const RunTimeError&) {
        return std::string(kFileCreationError);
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
        to->close();
    } catch (const RunTimeError& e) {
        ::unlink(targetPath.c_str());
        return e.code() == ErrorCode::DiskFull ? "Insufficient disk space"
                                               : std::string(kFileCreationError);
    }
    return {};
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

bool carryOutCopy(const CopyCommand& command, const WorkingDirectories& directories,
                  const DriveMap& drives, std::ostream& messages, const InjectedFailure& injected) {
    const auto failure = copyFile(command, directories, drives, injected);
    if (!command.messagesDiscarded) {
        if (!failure.empty())
            messages << failure << '\n';
        messages << "        " << (failure.empty() ? 1 : 0) << " file(s) copied\n";
    }
    return failure.empty();
}

} // namespace dos::host
