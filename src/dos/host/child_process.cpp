#include "dos/host/child_process.h"

#include "dos/host/search_path.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace dos::host {
namespace {

[[noreturn]] void fail(int error, const char* what) {
    throw std::system_error(error, std::generic_category(), what);
}

std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const auto& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The files exec is to try for the program, in order: the path itself when it holds a "/",
// else the name in each directory of PATH.
std::vector<std::string> candidatesFor(const std::string& path) {
    if (path.empty() || path.find('/') != std::string::npos)
        return {path};
    std::vector<std::string> candidates;
    for (const std::string& directory : searchPathOfThisProcess())
        candidates.push_back((directory + '/').append(path));
    return candidates;
}

void setHandling(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, previous);
}

// The signals of this process for as long as a child runs, then as before. Ctrl+C and
// Ctrl+\ are ignored and not blocked, so that none that reaches this process meanwhile is still
// waiting once the child has ended. A hang-up and a request to terminate (unless ignored) are
// blocked, to be waited for with the child's end and handed on to it; one handed on is raised
// again on leaving, so that it does to this process what it would have done.
class SignalsWhileChildRuns {
  public:
    SignalsWhileChildRuns() {
        setHandling(SIGINT, SIG_IGN, &interrupt_);
        setHandling(SIGQUIT, SIG_IGN, &quit_);
        sigset_t mask;
        ::sigprocmask(SIG_SETMASK, nullptr, &previousMask_);
        mask = previousMask_;
        sigdelset(&mask, SIGINT);
        sigdelset(&mask, SIGQUIT);
        sigemptyset(&waitedFor_);
        sigaddset(&waitedFor_, SIGCHLD);
        for (const int signal : kHandedOn) {
            struct sigaction now {};
            ::sigaction(signal, nullptr, &now);
            if (now.sa_handler != SIG_IGN)
                sigaddset(&waitedFor_, signal);
        }
        sigorset(&mask, &mask, &waitedFor_);
        ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    }
    ~SignalsWhileChildRuns() {
        ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
        ::sigaction(SIGINT, &interrupt_, nullptr);
        ::sigaction(SIGQUIT, &quit_, nullptr);
        if (handedOn_ != 0)
            ::raise(handedOn_);
    }
    SignalsWhileChildRuns(const SignalsWhileChildRuns&) = delete;
    SignalsWhileChildRuns& operator=(const SignalsWhileChildRuns&) = delete;

    // Waits until the child may have ended, handing it a signal that came meanwhile.
    void waitForChild(pid_t child) {
        siginfo_t info{};
        const int signal = ::sigwaitinfo(&waitedFor_, &info);
        if (signal == SIGCHLD || signal < 0)
            return; // a child changed state, or a handler ran: look again
        ::kill(child, signal);
        handedOn_ = signal;
    }

  private:
    static constexpr int kHandedOn[] = {SIGHUP, SIGTERM};

    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
    sigset_t previousMask_{};
    sigset_t waitedFor_{};
    int handedOn_ = 0;
};

// What a child that never became the program tells the parent through the report pipe.
struct FailureReport {
    ChildOutcome::Failure failure;
    int hostError;
};

[[noreturn]] void reportFailure(int report, ChildOutcome::Failure failure, int hostError) {
    const FailureReport message{failure, hostError};
    [[maybe_unused]] const auto written = ::write(report, &message, sizeof message);
    ::_exit(127);
}

// Exec of each candidate in turn, as a shell searches: a missing one, or one the host denies,
// lets the next be tried, and a denial outweighs "not found"; any other refusal is final.
// The errno value that stands for the search.
int execFirstOf(char* const* candidates, char* const* argv, char* const* envp) {
    int error = ENOENT;
    for (; *candidates; ++candidates) {
        ::execve(*candidates, argv, envp);
        const int refused = errno;
        if (refused != ENOENT && refused != ENOTDIR && refused != EACCES)
            return refused;
        if (error != EACCES)
            error = refused;
    }
    return error;
}

// In the child, between fork and exec: only async-signal-safe calls. A failure is told to
// the parent through `report`.
[[noreturn]] void becomeProgram(const ChildProgram& program, char* const* candidates,
                                char* const* argv, char* const* envp, int report) {
    setHandling(SIGINT, SIG_DFL, nullptr);
    setHandling(SIGQUIT, SIG_DFL, nullptr);
    sigset_t nothing;
    sigemptyset(&nothing);
    ::sigprocmask(SIG_SETMASK, &nothing, nullptr);
    if (program.standardOutput >= 0 && ::dup2(program.standardOutput, STDOUT_FILENO) < 0)
        reportFailure(report, ChildOutcome::Failure::NotStartable, errno);
    if (program.standardInput >= 0 && ::dup2(program.standardInput, STDIN_FILENO) < 0)
        reportFailure(report, ChildOutcome::Failure::NotStartable, errno);
    if (program.directory && ::chdir(program.directory->c_str()) != 0)
        reportFailure(report, ChildOutcome::Failure::DirectoryUnusable, errno);
    reportFailure(report, ChildOutcome::Failure::NotStartable, execFirstOf(candidates, argv, envp));
}

int exitCodeOf(int status) {
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

ChildOutcome waitedFor(pid_t pid, SignalsWhileChildRuns& signals) {
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if (ended < 0 && errno != EINTR)
            fail(errno, "cannot wait for a process");
        if (ended == 0)
            signals.waitForChild(pid);
    }
    return {std::nullopt, 0, exitCodeOf(status), WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

} // namespace

ChildOutcome runChild(const ChildProgram& program) {
    // Everything the child needs is made here: after fork it may not allocate.
    const auto candidates = candidatesFor(program.path);
    const auto candidatePointers = pointersTo(candidates);
    const auto argv = pointersTo(program.arguments);
    std::vector<char*> givenEnvironment;
    if (program.environment)
        givenEnvironment = pointersTo(*program.environment);
    char* const* envp = program.environment ? givenEnvironment.data() : environ;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        fail(errno, "cannot make a pipe");

    SignalsWhileChildRuns signals;
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        fail(error, "cannot start a process");
    }
    if (pid == 0) {
        ::close(report[0]);
        becomeProgram(program, candidatePointers.data(), argv.data(), envp, report[1]);
    }
    ::close(report[1]);

    // The report pipe closes unread when exec succeeds.
    FailureReport failure{};
    ssize_t reported = 0;
    do {
        reported = ::read(report[0], &failure, sizeof failure);
    } while (reported < 0 && errno == EINTR);
    ::close(report[0]);

    const ChildOutcome outcome = waitedFor(pid, signals);
    if (reported == sizeof failure)
        return {failure.failure, failure.hostError, 0, 0};
    return outcome;
}

ChildOutcome waitForChild(pid_t pid) {
    SignalsWhileChildRuns signals;
    return waitedFor(pid, signals);
}

} // namespace dos::host
