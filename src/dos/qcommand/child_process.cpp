#include "dos/qcommand/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace dos::qcommand {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const auto& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

void setHandling(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, previous);
}

// Ctrl+C and Ctrl+\ are ignored for as long as it lives, then handled as before.
class InterruptsIgnored {
  public:
    InterruptsIgnored() {
        setHandling(SIGINT, SIG_IGN, &interrupt_);
        setHandling(SIGQUIT, SIG_IGN, &quit_);
    }
    ~InterruptsIgnored() {
        ::sigaction(SIGINT, &interrupt_, nullptr);
        ::sigaction(SIGQUIT, &quit_, nullptr);
    }
    InterruptsIgnored(const InterruptsIgnored&) = delete;
    InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

  private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

[[noreturn]] void reportFailure(int report, ChildOutcome::Failure failure) {
    const auto byte = static_cast<unsigned char>(failure);
    [[maybe_unused]] const auto written = ::write(report, &byte, 1);
    ::_exit(127);
}

// In the child, between fork and exec: only async-signal-safe calls. A failure is told to
// the parent through `report` as one byte, the Failure.
[[noreturn]] void becomeProgram(const ChildProgram& program, char* const* argv, char* const* envp,
                                int report) {
    setHandling(SIGINT, SIG_DFL, nullptr);
    setHandling(SIGQUIT, SIG_DFL, nullptr);
    if (program.standardOutput >= 0 && ::dup2(program.standardOutput, STDOUT_FILENO) < 0)
        reportFailure(report, ChildOutcome::Failure::NotStartable);
    if (::chdir(program.directory.c_str()) != 0)
        reportFailure(report, ChildOutcome::Failure::DirectoryUnusable);
    ::execve(program.path.c_str(), argv, envp);
    reportFailure(report, ChildOutcome::Failure::NotStartable);
}

int exitCodeOf(int status) {
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace

ChildOutcome runChild(const ChildProgram& program, const std::vector<std::string>& environment) {
    const auto argv = pointersTo(program.arguments);
    const auto envp = pointersTo(environment);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        fail("cannot make a pipe");

    const InterruptsIgnored ignored;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        fail("cannot start a process");
    }
    if (pid == 0) {
        ::close(report[0]);
        becomeProgram(program, argv.data(), envp.data(), report[1]);
    }
    ::close(report[1]);

    // The report pipe closes unread when exec succeeds.
    unsigned char failure = 0;
    ssize_t reported = 0;
    do {
        reported = ::read(report[0], &failure, 1);
    } while (reported < 0 && errno == EINTR);
    ::close(report[0]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            fail("cannot wait for a process");
    }
    if (reported == 1)
        return {static_cast<ChildOutcome::Failure>(failure), 0};
    return {std::nullopt, exitCodeOf(status)};
}

} // namespace dos::qcommand
