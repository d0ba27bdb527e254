#include "dos/host/child_process.h"
#include "dos/testing/temporary_directory.h"
#include "support/variable_set_to.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace dos::host {
namespace {

namespace fs = std::filesystem;
using testing::readHostFile;
using testing::writeHostFile;

// A program that shows where it runs, what it was given and what PATH it sees.
constexpr const char* kReportScript = R"sh(#!/bin/sh
pwd -P
for a in "$@"; do printf '[%s]' "$a"; done
echo
printf '%s\n' "${PATH-unset}"
)sh";

// Programs whose output goes to a file of a temporary directory.
class ChildProcessTest : public ::testing::Test {
  protected:
    ChildProcessTest()
        : output_(::open((tree_.path() / "output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)) {
        script("report", kReportScript);
    }
    ~ChildProcessTest() override { ::close(output_); }

    fs::path at(std::string_view relative) const { return tree_.path() / relative; }
    void script(std::string_view name, std::string_view text) const {
        writeHostFile(at(name), text);
        fs::permissions(at(name), fs::perms::owner_all);
    }
    // The program with its own name first, writing to the output file.
    ChildProgram program(const fs::path& path, std::vector<std::string> parameters = {}) const {
        parameters.insert(parameters.begin(), path.string());
        return {path.string(), parameters, std::nullopt, std::nullopt, output_};
    }
    ChildProgram shell(std::string commands) const {
        return {"/bin/sh", {"sh", "-c", std::move(commands)}, std::nullopt, std::nullopt, output_};
    }
    std::string output() const { return readHostFile(at("output")); }

  private:
    dos::testing::TemporaryDirectory tree_;
    int output_;
};

TEST_F(ChildProcessTest, RunsWhereItIsToldWithTheArgumentsAndEnvironmentGiven) {
    fs::create_directories(at("work"));
    auto report = program(at("report"), {"two words", "", "x"});
    report.directory = at("work").string();
    report.environment = std::vector<std::string>{"PATH=/given"};

    const auto outcome = runChild(report);

    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(output(), fs::canonical(at("work")).string() + "\n[two words][][x]\n/given\n");
}

TEST_F(ChildProcessTest, OtherwiseItRunsWhereThisProcessIsWithItsEnvironment) {
    const char* path = std::getenv("PATH");

    EXPECT_FALSE(runChild(program(at("report"))).failure);

    EXPECT_EQ(output(), fs::current_path().string() + "\n\n" + (path ? path : "unset") + "\n");
}

TEST_F(ChildProcessTest, ANameWithoutASlashIsLookedUpOnPathAsAShellLooksItUp) {
    for (const char* directory : {"empty", "denied", "broken", "found"})
        fs::create_directories(at(directory));
    writeHostFile(at("denied/prog"), "#!/bin/sh\necho denied\n");
    script("broken/prog", "echo broken\n");
    script("found/prog", "#!/bin/sh\necho found\n");
    const auto in = [&](std::initializer_list<const char*> directories) {
        std::string path;
        for (const char* directory : directories)
            path.append(path.empty() ? "" : ":").append(at(directory).string());
        return path;
    };
    const struct {
        std::string path;
        std::optional<int> hostError; // none: found/prog ran
    } cases[] = {
        {in({"empty", "denied", "found"}), std::nullopt},
        {in({"empty", "denied", "empty"}), EACCES},
        {in({"empty"}), ENOENT},
        {in({"broken", "found"}), ENOEXEC},
    };
    for (const auto& c : cases) {
        const support::VariableSetTo path("PATH", c.path.c_str());
        const auto outcome = runChild(program("prog"));
        EXPECT_EQ(outcome.failure ? std::optional(outcome.hostError) : std::nullopt, c.hostError)
            << c.path;
    }
    EXPECT_EQ(output(), "found\n");
}

TEST_F(ChildProcessTest, TellsWhyTheProgramNeverRan) {
    using enum ChildOutcome::Failure;
    writeHostFile(at("not-executable"), "#!/bin/sh\necho ran\n");
    script("no-interpreter-line", "echo ran\n");
    const struct {
        const char* what;
        fs::path path;
        std::optional<std::string> directory;
        ChildOutcome::Failure failure;
        int hostError;
    } cases[] = {
        {"a missing file", at("missing"), {}, NotStartable, ENOENT},
        {"a file without execute permission", at("not-executable"), {}, NotStartable, EACCES},
        {"a file the host cannot execute", at("no-interpreter-line"), {}, NotStartable, ENOEXEC},
        {"a missing directory", at("report"), at("nowhere").string(), DirectoryUnusable, ENOENT},
    };
    for (const auto& c : cases) {
        auto child = program(c.path);
        child.directory = c.directory;
        const auto outcome = runChild(child);
        EXPECT_EQ(outcome.failure, c.failure) << c.what;
        EXPECT_EQ(outcome.hostError, c.hostError) << c.what;
    }
    EXPECT_EQ(output(), "") << "something ran, a shell perhaps";
}

TEST_F(ChildProcessTest, GivesTheExitCodeOrTheSignalThatEndedIt) {
    const struct {
        const char* commands;
        int exitCode;
        int endedBy;
    } cases[] = {{"exit 0", 0, 0},
                 {"exit 3", 3, 0},
                 {"kill -TERM $$", 128 + SIGTERM, SIGTERM},
                 {"kill -KILL $$", 128 + SIGKILL, SIGKILL}};
    for (const auto& c : cases) {
        const auto outcome = runChild(shell(c.commands));
        EXPECT_FALSE(outcome.failure) << c.commands;
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.commands;
        EXPECT_EQ(outcome.endedBy, c.endedBy) << c.commands;
    }
}

// Ctrl+C and Ctrl+\ handled by default and blocked in this process for the test, as they were
// before afterwards.
class KeyboardSignalsBlocked {
  public:
    KeyboardSignalsBlocked() {
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        sigemptyset(&defaults.sa_mask);
        ::sigaction(SIGINT, &defaults, &interrupt_);
        ::sigaction(SIGQUIT, &defaults, &quit_);
        sigset_t keys;
        sigemptyset(&keys);
        sigaddset(&keys, SIGINT);
        sigaddset(&keys, SIGQUIT);
        ::sigprocmask(SIG_BLOCK, &keys, &mask_);
    }
    ~KeyboardSignalsBlocked() {
        ::sigprocmask(SIG_SETMASK, &mask_, nullptr);
        ::sigaction(SIGINT, &interrupt_, nullptr);
        ::sigaction(SIGQUIT, &quit_, nullptr);
    }
    KeyboardSignalsBlocked(const KeyboardSignalsBlocked&) = delete;
    KeyboardSignalsBlocked& operator=(const KeyboardSignalsBlocked&) = delete;

  private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
    sigset_t mask_{};
};

bool handledByDefault(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

TEST_F(ChildProcessTest, CtrlCAndCtrlBackslashReachTheChildAlone) {
    const KeyboardSignalsBlocked blocked; // as the command interpreter holds them back
    // The terminal sends Ctrl+C and Ctrl+\ to this process as well; then the child shows the
    // signals this process blocks and ignores while it waits, then its own.
    const auto outcome = runChild(shell(
        "kill -s INT $PPID; kill -s QUIT $PPID; grep -h -E '^Sig(Blk|Ign)' /proc/$PPID/status "
        "/proc/self/status"));
    ASSERT_FALSE(outcome.failure);

    std::istringstream lines(output());
    std::uint64_t parentBlocked = 0, parentIgnored = 0, childBlocked = 0, childIgnored = 0;
    for (auto* mask : {&parentBlocked, &parentIgnored, &childBlocked, &childIgnored}) {
        std::string name;
        lines >> name >> std::hex >> *mask;
    }
    ASSERT_TRUE(lines) << output();
    const std::uint64_t keys = (1u << (SIGINT - 1)) | (1u << (SIGQUIT - 1));
    EXPECT_EQ(parentIgnored & keys, keys) << "this process can be interrupted";
    EXPECT_EQ(parentBlocked & keys, 0u) << "this process holds them back for later";
    EXPECT_EQ(childBlocked & keys, 0u) << "the child does not get Ctrl+C and Ctrl+\\";
    EXPECT_EQ(childIgnored & keys, 0u) << "the child does not get Ctrl+C and Ctrl+\\";
    EXPECT_TRUE(handledByDefault(SIGINT) && handledByDefault(SIGQUIT))
        << "this process does not handle them as before";
    sigset_t pending;
    ::sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGINT) || sigismember(&pending, SIGQUIT))
        << "the child's Ctrl+C waits to act on this process";
}

// A process that runs a child which notes a signal handed to it and ends, and is sent that
// signal itself while the child runs: the child gets it and ends first, then the signal ends
// the process as it would have.
class HandedOnTest : public ChildProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(HandedOnTest, AHangUpOrARequestToTerminateReachesTheChildFirst) {
    const int signal = GetParam();
    const std::string name = sigabbrev_np(signal);
    script("patient", "#!/bin/sh\n"
                      "trap 'echo handed " +
                          name + "; exit 0' " + name +
                          "\n"
                          ": > \"$0.ready\"\n"
                          "i=0; while [ $i -lt 500 ]; do sleep 0.01; i=$((i + 1)); done\n"
                          "echo not handed\n");
    const auto ready = at("patient.ready");
    const pid_t process = ::fork();
    ASSERT_GE(process, 0);
    if (process == 0) {
        runChild(program(at("patient")));
        ::_exit(0); // not reached when the signal acts
    }
    for (int i = 0; i < 500 && !fs::exists(ready); ++i)
        ::usleep(10'000);
    ASSERT_TRUE(fs::exists(ready)) << "the child never started";
    ::kill(process, signal);
    int status = 0;
    ::waitpid(process, &status, 0);

    EXPECT_EQ(output(), "handed " + name + "\n");
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, HandedOnTest, ::testing::Values(SIGHUP, SIGTERM),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
} // namespace dos::host
