#include "qcommand/session.h"

#include "dos/host/host_config.h"
#include "qcommand/bios_data_area_file.h"
#include "qcommand/interpreter.h"
#include "qcommand/termination_signals.h"
#include "text/run_time_error.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace dos::qcommand {

namespace {

// Each line the last program left typed in the keyboard buffer, carried out, until none is
// left or the session is to end.
int carryOnUntilNoKeyIsLeft(Interpreter& interpreter, BiosDataAreaFile& biosDataArea) {
    while (!terminationArrived() && !interpreter.batchJobTerminated()) {
        const auto line = biosDataArea.takeTypedLine();
        if (!line)
            break;
        interpreter.runTyped(*line);
    }
    return interpreter.exitCode();
}

} // namespace

host::WorkingDirectories startingDirectories(const host::DriveMap& drives) {
    try {
        return host::WorkingDirectories(host::currentDosDirectory(drives));
    } catch (const text::RunTimeError& e) {
        throw std::runtime_error(std::string(text::standardMessage(e.code())) +
                                 ": the current directory is on no drive of QUORV_DRIVES");
    }
}

int runSession(Setup setup, host::WorkingDirectories start, std::ostream& console) {
    // Made first, so released last: a hang-up, a kill or Ctrl+C ends the session once the
    // area file is removed, and no command is started after it.
    const TerminationSignalsHeld heldUntilTheAreaIsGone;
    BiosDataAreaFile biosDataArea(setup.temporaryDirectory);
    setup.environment = withBiosDataArea(std::move(setup.environment), biosDataArea.path());
    Interpreter interpreter(std::move(setup), std::move(start), console);
    interpreter.run(kMenuProgramName);
    return carryOnUntilNoKeyIsLeft(interpreter, biosDataArea);
}

int continueSession(Setup setup, host::WorkingDirectories start, std::ostream& console,
                    pid_t menu) {
    const TerminationSignalsHeld heldUntilTheAreaIsGone;
    const auto area = biosDataAreaOf(setup.environment);
    if (!area)
        throw std::runtime_error("QUORV_BDA does not name the session's BIOS data area");
    BiosDataAreaFile biosDataArea(BiosDataAreaFile::Existing{std::string(*area)});
    Interpreter interpreter(std::move(setup), std::move(start), console);
    interpreter.waitForRunningMenu(menu);
    return carryOnUntilNoKeyIsLeft(interpreter, biosDataArea);
}

void endWithoutSession(pid_t menu) {
    ::waitpid(menu, nullptr, 0);
    if (const char* area = std::getenv(std::string(kBiosDataAreaVariable).c_str()))
        ::unlink(area);
}

std::optional<std::string> handOverToSession(const std::string& sessionProgram,
                                             const std::string& name) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    try {
        // What the session would refuse, refused before the menu starts.
        startingDirectories(host::hostConfigFromEnvironment().drives);
        BiosDataAreaFile biosDataArea(temporaryDirectoryOf(environment));
        const std::string area = biosDataArea.path();
        ::setenv(std::string(kBiosDataAreaVariable).c_str(), area.c_str(), 1);
        const pid_t menu = ::fork();
        if (menu < 0)
            return std::string("cannot start the menu: ") + std::strerror(errno);
        biosDataArea.release(); // the session removes it, in this process after the exec
        if (menu == 0)
            return std::nullopt;
        const std::string menuId = std::to_string(menu);
        const char* const argv[] = {name.c_str(), kRunningMenuArgument.data(), menuId.c_str(),
                                    nullptr};
        ::execv(sessionProgram.c_str(), const_cast<char* const*>(argv));
        const std::string failed = std::strerror(errno);
        ::kill(menu, SIGTERM);
        ::waitpid(menu, nullptr, 0);
        ::unlink(area.c_str());
        return "cannot start " + sessionProgram + ": " + failed;
    } catch (const std::exception& e) {
        return e.what();
    }
}

} // namespace dos::qcommand
