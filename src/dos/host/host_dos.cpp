#include "dos/host/host_dos.h"

#include "dos/host/child_process.h"
#include "dos/host/copy_command.h"
#include "dos/host/file_descriptor.h"
#include "dos/host/host_error.h"
#include "dos/host/work_file.h"
#include "text/cp850.h"
#include "text/limits.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dos::host {

using text::ErrorCode;
using text::RunTimeError;

namespace {

std::uint32_t linearAddress(std::uint16_t segment, std::uint16_t offset) {
    return std::uint32_t{segment} * 16 + offset;
}

// Renames without replacing an existing file, as DOS refuses to.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: test first, then rename.
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Runs the command interpreter (its own name first in `arguments`) where this process is, with
// its environment. One that cannot be started is the run-time error the host's refusal stands
// for; how it ended is its own business.
void runInterpreter(const std::vector<std::string>& arguments) {
    ChildOutcome outcome;
    try {
        outcome = runChild({.path = arguments.front(), .arguments = arguments});
    } catch (const std::system_error& e) {
        raiseHostError(e.code().value());
    }
    if (outcome.failure)
        raiseHostError(outcome.hostError);
}

void checkRecordLength(int recordLength) {
    if (recordLength < 1 || recordLength > static_cast<int>(text::kMaxStringLength))
        throw RunTimeError(ErrorCode::IllegalFunctionCall);
}

// As DOS opens a random file without an access mode: read and write if the host allows it
// and the file is not marked read-only (the owner's write bit, whoever asks), else read only.
// Its records are written in place, so the name must stand for a plain file of its own: not
// a symbolic link, and no file that other names (hard links) share.
RecordFile openRecordFile(const std::string& hostPath, const std::string& shown, int recordLength) {
    const auto open = [&](int flags) {
        return FileDescriptor(hostPath, flags | O_NOFOLLOW, FileDescriptor::kNewFileMode, shown);
    };
    std::optional<FileDescriptor> file;
    bool writable = true;
    try {
        file.emplace(open(O_RDWR | O_CREAT));
    } catch (const RunTimeError& e) {
        if (e.code() != ErrorCode::PermissionDenied || ::access(hostPath.c_str(), R_OK) != 0)
            throw;
        file.emplace(open(O_RDONLY));
        writable = false;
    }
    if (file->status().st_nlink > 1)
        refuseAccess("Has other names (hard links), so it is not written in place", shown);
    writable = writable && (file->status().st_mode & S_IWUSR) != 0;
    return RecordFile(std::move(*file), recordLength, writable);
}

} // namespace

HostDos::HostDos(HostConfig config, std::ostream& console)
    : config_(std::move(config)), console_(console),
      bios_(config_.biosDataAreaFile, config_.biosDataAreaIdentity) {}

DosPath HostDos::workingDirectory() {
    return currentDosDirectory(config_.drives);
}

HostDos::HostFile HostDos::hostFileOf(std::string_view name,
                                      std::optional<LastComponent> confined) {
    std::string dosName(name);
    try {
        const WorkingDirectories directories(workingDirectory());
        dosName = canonicalise(name, directories).text();
        auto path = confined ? hostPathToChange(name, directories, config_.drives, *confined)
                             : hostPathOfName(name, directories, config_.drives);
        auto shown = shownFile(dosName, path);
        return {std::move(path), std::move(shown)};
    } catch (RunTimeError& e) {
        e.nameFileIfUnnamed(shownFile(dosName, {}));
        throw;
    }
}

FileDescriptor HostDos::createWork(std::string_view name) {
    const auto file = hostFileOf(name, LastComponent::Itself);
    return createWorkFile(file.path, file.shown);
}

void HostDos::failIfInjected(Operation operation) {
    if (const int error = injectedFailure(operation))
        raiseHostError(error);
}

void HostDos::refuseIfOpen(const std::string& hostPath, bool lockedMayStay) const {
    struct stat status {};
    if (::lstat(hostPath.c_str(), &status) == 0 &&
        files_.holds(status.st_dev, status.st_ino, !lockedMayStay))
        throw RunTimeError(ErrorCode::FileAlreadyOpen);
}

int HostDos::freeFile() {
    return files_.freeFile();
}

void HostDos::close(int fileNo) {
    const int injected = injectedFailure(Operation::Close);
    files_.close(fileNo);
    if (injected)
        raiseHostError(injected);
}

void HostDos::closeAll() {
    const int injected = injectedFailure(Operation::Close);
    files_.closeAll();
    if (injected)
        raiseHostError(injected);
}

void HostDos::openRandom(int fileNo, std::string_view name, int recordLength) {
    failIfInjected(Operation::Open);
    files_.checkFree(fileNo);
    checkRecordLength(recordLength);
    const auto file = hostFileOf(name, LastComponent::Itself);
    files_.add(fileNo, openRecordFile(file.path, file.shown, recordLength));
}

void HostDos::getRecord(int fileNo, std::int32_t recordNo, std::span<std::uint8_t> into) {
    failIfInjected(Operation::Read);
    files_.get<RecordFile>(fileNo).read(recordNo, into);
}

void HostDos::getNextRecord(int fileNo, std::span<std::uint8_t> into) {
    failIfInjected(Operation::Read);
    files_.get<RecordFile>(fileNo).readNext(into);
}

std::int32_t HostDos::getRecords(int fileNo, std::int32_t first, std::span<std::uint8_t> into) {
    failIfInjected(Operation::Read);
    return files_.get<RecordFile>(fileNo).readRecords(first, into);
}

void HostDos::putRecord(int fileNo, std::int32_t recordNo, std::span<const std::uint8_t> from) {
    failIfInjected(Operation::Write);
    files_.get<RecordFile>(fileNo).write(recordNo, from);
}

void HostDos::putRecords(int fileNo, std::int32_t first, std::span<const std::uint8_t> from) {
    failIfInjected(Operation::Write);
    files_.get<RecordFile>(fileNo).writeRecords(first, from);
}

bool HostDos::endOfFile(int fileNo) {
    files_.descriptor(fileNo); // "Bad file name or number" before "Bad file mode"
    try {
        return files_.get<RecordFile>(fileNo).endOfFile();
    } catch (const RunTimeError& e) {
        if (e.code() != ErrorCode::BadFileMode)
            throw;
    }
    return files_.get<InputFile>(fileNo).endOfFile();
}

Dos::LockTaken HostDos::lock(int fileNo) {
    return *takeLock(fileNo, true);
}

std::optional<Dos::LockTaken> HostDos::tryLock(int fileNo) {
    return takeLock(fileNo, false);
}

std::optional<Dos::LockTaken> HostDos::takeLock(int fileNo, bool wait) {
    failIfInjected(Operation::Lock);
    for (;;) {
        RecordFile& file = files_.get<RecordFile>(fileNo);
        if (!file.file().lockRecords(wait))
            return std::nullopt;
        if (!file.file().replacedOnHost()) {
            file.refresh();
            return file.takeMovedOnto() ? LockTaken::OnNewFile : LockTaken::OnSameFile;
        }
        // Another program put a new file in this one's place while it was open here: the
        // number goes on with that one (and gives this one's lock up as it closes it).
        const FileDescriptor& replaced = file.file();
        RecordFile next =
            openRecordFile(replaced.hostPath(), replaced.shown(), file.recordLength());
        next.markMovedOnto();
        files_.reopen(fileNo, std::move(next));
    }
}

void HostDos::unlock(int fileNo) {
    try {
        files_.get<RecordFile>(fileNo).file().unlockRecords();
    } catch (const RunTimeError&) {
        // no record file is open under the number: nothing is locked
    }
}

std::int64_t HostDos::length(int fileNo) {
    return files_.descriptor(fileNo).length();
}

void HostDos::openOutput(int fileNo, std::string_view name) {
    failIfInjected(Operation::Open);
    files_.checkFree(fileNo);
    files_.add(fileNo, OutputFile(createWork(name)));
}

void HostDos::openRandomWork(int fileNo, std::string_view name, int recordLength) {
    failIfInjected(Operation::Open);
    files_.checkFree(fileNo);
    checkRecordLength(recordLength);
    files_.add(fileNo, RecordFile(createWork(name), recordLength, true));
}

void HostDos::replace(int fileNo, std::string_view name) {
    failIfInjected(Operation::Replace);
    FileDescriptor& work = files_.descriptor(fileNo);
    if (!work.removesWhenClosed())
        throw RunTimeError(ErrorCode::BadFileMode); // only a work file is put in place
    const auto target = hostFileOf(name, LastComponent::Itself);
    namingFile(target.shown, [&] {
        // One held locked may be replaced: its number keeps it until the close, and the next
        // lock moves the number on to the new file. The work file itself may stand there.
        if (!work.isAt(target.path))
            refuseIfOpen(target.path, true);
        putInPlace(work, target.path, std::nullopt);
    });
    files_.close(fileNo);
}

void HostDos::printLine(int fileNo, std::string_view line) {
    failIfInjected(Operation::Write);
    // One write for the line and its end, so that a failure leaves no half line.
    std::string text(line);
    text += "\r\n";
    files_.get<OutputFile>(fileNo).print(text);
}

void HostDos::print(int fileNo, std::string_view text) {
    failIfInjected(Operation::Write);
    files_.get<OutputFile>(fileNo).print(text);
}

void HostDos::openInput(int fileNo, std::string_view name) {
    failIfInjected(Operation::Open);
    files_.checkFree(fileNo);
    const auto file = hostFileOf(name, LastComponent::Followed);
    files_.add(fileNo, InputFile(FileDescriptor(file.path, O_RDONLY, FileDescriptor::kNewFileMode,
                                                file.shown)));
}

std::string HostDos::input(int fileNo, std::int64_t count) {
    failIfInjected(Operation::Read);
    return files_.get<InputFile>(fileNo).input(count);
}

std::optional<mode_t> HostDos::typeOfWhatStandsAt(std::string_view name) {
    HostFile file;
    try {
        file = hostFileOf(name, std::nullopt);
    } catch (const RunTimeError& e) {
        if (e.code() == ErrorCode::PathNotFound)
            return std::nullopt;
        throw;
    }
    struct stat status {};
    if (::stat(file.path.c_str(), &status) == 0)
        return status.st_mode & S_IFMT;
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
        return std::nullopt;
    raiseHostError(errno, file.shown);
}

bool HostDos::normalFileExists(std::string_view name) {
    return typeOfWhatStandsAt(name) == S_IFREG;
}

void HostDos::kill(std::string_view name) {
    failIfInjected(Operation::Kill);
    const auto file = hostFileOf(name, LastComponent::Itself);
    namingFile(file.shown, [&] {
        struct stat status {};
        if (::stat(file.path.c_str(), &status) != 0)
            raiseHostError(errno);
        if (!S_ISREG(status.st_mode))
            throw RunTimeError(ErrorCode::FileNotFound); // KILL deletes files only
        // DOS deletes no read-only file, and the host's read-only mark is the owner's write
        // bit, whoever asks (the host itself would let its owner, or root, unlink the file).
        if ((status.st_mode & S_IWUSR) == 0)
            throw RunTimeError(ErrorCode::PathFileAccessError);
        refuseIfOpen(file.path);
        if (::unlink(file.path.c_str()) != 0)
            raiseHostError(errno);
    });
}

void HostDos::rename(std::string_view from, std::string_view to) {
    failIfInjected(Operation::Rename);
    const auto source = hostFileOf(from, LastComponent::Itself);
    const auto target = hostFileOf(to, LastComponent::Itself);
    namingFile(source.shown + " to " + target.shown, [&] {
        refuseIfOpen(source.path);
        if (const int error = renameNoReplace(source.path, target.path))
            raiseHostError(error);
    });
}

bool HostDos::directoryExists(std::string_view name) {
    return typeOfWhatStandsAt(name) == S_IFDIR;
}

std::string HostDos::currentDirectory() {
    return workingDirectory().text();
}

std::string HostDos::date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

int HostDos::bootDrive() {
    return config_.bootDrive - 'A' + 1;
}

void HostDos::beep() {
    // The console is the terminal, whatever the standard streams were redirected to.
    const int tty = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return;
    const char bell = '\a';
    [[maybe_unused]] const auto ignored = ::write(tty, &bell, 1);
    ::close(tty);
}

void HostDos::runShell() {
    failIfInjected(Operation::Shell);
    // A host shell knows its exit only in small letters; DOS's interpreter in any case.
    console_ << "Type " << (config_.comspec ? "EXIT" : "exit") << " to return to the menu\n"
             << std::flush;
    runInterpreter({config_.comspec.value_or(config_.shell.value_or("/bin/sh"))});
}

void HostDos::runShell(std::string_view commandLine) {
    failIfInjected(Operation::Shell);
    if (config_.comspec) {
        runInterpreter({*config_.comspec, "/C", text::toUtf8(commandLine)});
        return;
    }
    const auto copy = parseCopyCommand(commandLine);
    if (!copy) {
        console_ << "Bad command or file name\n" << std::flush;
        return;
    }
    const auto failure =
        carryOutCopy(*copy, WorkingDirectories(workingDirectory()), config_.drives, console_,
                     [this](Operation operation) { return injectedFailure(operation); });
    console_.flush();
    if (failure) {
        RunTimeError error(failure->code);
        error.setSystemMessage(failure->message);
        throw error;
    }
}

void HostDos::poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    failIfInjected(Operation::Poke);
    bios_.poke(linearAddress(segment, offset), std::span(&value, 1));
}

void HostDos::pokeBytes(std::uint16_t segment, std::uint16_t offset,
                        std::span<const std::uint8_t> values) {
    failIfInjected(Operation::Poke);
    bios_.poke(linearAddress(segment, offset), values);
}

std::uint8_t HostDos::peek(std::uint16_t segment, std::uint16_t offset) {
    return bios_.peek(linearAddress(segment, offset));
}

void HostDos::disableInterrupts() {
    bios_.lock();
}

void HostDos::enableInterrupts() {
    bios_.unlock();
}

} // namespace dos::host
