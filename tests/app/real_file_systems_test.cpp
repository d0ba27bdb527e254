// The program's writers on file systems that really refuse: a full 64 KiB tmpfs (a record
// write that the disk takes in part before it is full), a read-only bind mount, a drive the
// program may not write without the capability that lets root pass every permission, and
// files marked immutable. Each runs in a child process (a mount namespace of its own, or
// fewer capabilities) and is skipped, with the reason, where the machine does not allow it.
// Every writer either gets through or ends in the report with the error the host stands for,
// and leaves whole files and no launch behind.
#include "dos/testing/temporary_directory.h"
#include "support/case_name.h"
#include "writers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sched.h>
#include <set>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app::testing {
namespace {

using support::PrintTo; // NOLINT(misc-unused-using-decls): GoogleTest finds it by ADL

namespace fs = std::filesystem;
using text::ErrorCode;

constexpr int kSkipped = 77;

// A reason the machine does not allow a condition, from the errno of the call refused.
std::string refused(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::optional<std::string> ownMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0)
        return refused("no mount namespace of its own (unshare)");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return refused("mounts not private (mount --make-rprivate /)");
    return std::nullopt;
}

std::optional<std::string> withoutDacOverride() {
    if (::geteuid() != 0)
        return "not root, so the capability is not there to drop";
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return refused("capget");
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    if (::syscall(SYS_capset, &header, data) != 0)
        return refused("capset");
    return std::nullopt;
}

// Fills the file system of `directory` up to its last block. A file that ends part-way into
// its last block then takes a write across that block's end only in part: the probe shows
// the disk does so.
void fill(const fs::path& directory) {
    const auto probe = directory / "probe";
    dos::testing::writeHostFile(probe, std::string(4050, 'p'));
    const int filler = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    while (::write(filler, block.data(), 1) > 0) {
    }
    ::close(filler);
    const int fd = ::open(probe.c_str(), O_WRONLY);
    const std::string record(150, 'r');
    const auto taken = ::pwrite(fd, record.data(), record.size(), 4050);
    EXPECT_TRUE(taken > 0 && taken < 150) << "the disk took " << taken << " of 150 bytes";
    EXPECT_EQ(::ftruncate(fd, 4050), 0);
    ::close(fd);
}

void forEachOnDrive(ProgramScreens& s, const std::function<void(const fs::path&)>& change) {
    const auto root = s.dos.driveRoot();
    change(root);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        change(entry.path());
}

bool setImmutable(const fs::path& path, bool immutable) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return done;
}

struct Condition {
    std::string name;
    ErrorCode error; // what the host's refusal is reported as
    // Entered once in the child; a reason to skip when the machine refuses.
    std::function<std::optional<std::string>()> enter;
    // The directory for the test DOS of one writer, made inside `scratch`.
    std::function<std::optional<std::string>(const fs::path& scratch, fs::path& base)> place;
    // Applied to the drive once the writer's files are there.
    std::function<void(ProgramScreens&)> onDrive;
    // The writers that get through all the same (they only overwrite bytes in place, or
    // touch no file the condition holds).
    std::set<std::string> getThrough;
};

std::optional<std::string> inScratch(const fs::path& scratch, fs::path& base) {
    base = scratch;
    return std::nullopt;
}

std::vector<Condition> conditions() {
    return {
        {"FullDisk",
         ErrorCode::DiskFull,
         ownMountNamespace,
         [](const fs::path& scratch, fs::path& base) -> std::optional<std::string> {
             base = scratch;
             if (::mount("tmpfs", base.c_str(), "tmpfs", 0, "size=64k") != 0)
                 return refused("no tmpfs of 64 KiB (mount)");
             return std::nullopt;
         },
         [](ProgramScreens& s) { fill(s.dos.driveRoot()); },
         // In place, in blocks the file has already.
         {"ChangeOfMenu", "Update"}},
        {"ReadOnlyMount",
         ErrorCode::PermissionDenied,
         ownMountNamespace,
         inScratch,
         [](ProgramScreens& s) {
             const auto root = s.dos.driveRoot();
             ASSERT_EQ(::mount(root.c_str(), root.c_str(), nullptr, MS_BIND, nullptr), 0);
             ASSERT_EQ(
                 ::mount(nullptr, root.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                 0)
                 << std::strerror(errno);
         },
         {}},
        // The drive belongs to another user, who alone may write it.
        {"NoDacOverride",
         ErrorCode::PermissionDenied,
         withoutDacOverride,
         inScratch,
         [](ProgramScreens& s) {
             forEachOnDrive(s, [](const fs::path& path) {
                 ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0) << path;
                 fs::permissions(path, fs::is_directory(path) ? fs::perms(0755) : fs::perms(0644));
             });
         },
         {}},
        {"ImmutableFiles",
         ErrorCode::PermissionDenied,
         [] { return std::optional<std::string>(); },
         [](const fs::path& scratch, fs::path& base) -> std::optional<std::string> {
             base = scratch;
             const auto probe = scratch / "probe";
             dos::testing::writeHostFile(probe, "");
             const bool allowed = setImmutable(probe, true);
             const auto reason = refused("no immutable files here (FS_IOC_SETFLAGS)");
             setImmutable(probe, false);
             if (!allowed)
                 return reason;
             return std::nullopt;
         },
         [](ProgramScreens& s) {
             forEachOnDrive(s, [](const fs::path& path) {
                 if (fs::is_regular_file(path)) {
                     ASSERT_TRUE(setImmutable(path, true)) << path;
                 }
             });
         },
         // No menu file is there to hold.
         {"FirstAdd"}},
    };
}

// The child's side: every writer under the condition. Exits 0 when all went as they must,
// 1 after a failed check, kSkipped with the reason on `reasons` when the machine refuses.
[[noreturn]] void underCondition(const Condition& condition, const fs::path& scratch,
                                 const std::vector<WriterRun>& references, int reasons) {
    const auto skip = [reasons](const std::string& reason) {
        [[maybe_unused]] const auto told = ::write(reasons, reason.data(), reason.size());
        std::_Exit(kSkipped);
    };
    if (const auto reason = condition.enter())
        skip(*reason);
    for (std::size_t i = 0; i < writers().size(); ++i) {
        const Writer& writer = writers()[i];
        SCOPED_TRACE(writer.name);
        fs::path base;
        const auto place = scratch / writer.name;
        fs::create_directory(place);
        if (const auto reason = condition.place(place, base))
            skip(*reason);
        ::setenv("TMPDIR", base.c_str(), 1);
        const WriterRun run = runWriter(writer, std::nullopt, condition.onDrive);
        EXPECT_THAT(faultsLeft(writer, run, references[i]), ::testing::IsEmpty());
        std::cout << condition.name << ", " << writer.name << ": "
                  << (run.error ? run.error->what() : "got through") << "\n";
        if (condition.getThrough.contains(writer.name)) {
            EXPECT_EQ(run.error, std::nullopt);
            for (const auto& [file, bytes] : references[i].after) // besides what fills the disk
                EXPECT_EQ(run.after.at(file), bytes) << file;
        } else if (!run.error) {
            // The editor's backup meets the condition first, and says so in its own message.
            if (endedInItsOwnMessage(writer, run))
                EXPECT_THAT(run.box->prompt,
                            ::testing::HasSubstr(
                                "(" + std::string(text::standardMessage(condition.error)) + ")"));
            else
                ADD_FAILURE() << "got through";
        } else {
            EXPECT_EQ(run.error->code(), condition.error) << run.error->what();
        }
    }
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

void clearImmutable(const fs::path& directory) {
    for (const auto& entry : fs::recursive_directory_iterator(directory))
        if (entry.is_regular_file())
            setImmutable(entry.path(), false);
}

class RealFileSystems : public ::testing::TestWithParam<Condition> {};

TEST_P(RealFileSystems, EveryWriterGetsThroughOrEndsInTheReportWithWholeFiles) {
    std::vector<WriterRun> references;
    for (const Writer& writer : writers())
        references.push_back(runWriter(writer));
    const dos::testing::TemporaryDirectory scratch;
    int reasons[2];
    ASSERT_EQ(::pipe(reasons), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(reasons[0]);
        underCondition(GetParam(), scratch.path(), references, reasons[1]);
    }
    ::close(reasons[1]);
    std::string reason(512, '\0');
    reason.resize(static_cast<std::size_t>(
        std::max<ssize_t>(0, ::read(reasons[0], reason.data(), reason.size()))));
    ::close(reasons[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    clearImmutable(scratch.path());
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended with status " << status;
    if (WEXITSTATUS(status) == kSkipped)
        GTEST_SKIP() << GetParam().name << " is not possible here: " << reason;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed in the child (above)";
}

INSTANTIATE_TEST_SUITE_P(Conditions, RealFileSystems, ::testing::ValuesIn(conditions()),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace app::testing
