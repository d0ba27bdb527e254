#include "qcommand/session.h"

#include "dos/host/host_config.h"
#include "dos/host/program_arguments.h"
#include "qcommand/bios_data_area_file.h"
#include "qcommand/interpreter.h"
#include "qcommand/termination_signals.h"
#include "text/run_time_error.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>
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
    setup.environment = withBiosDataArea(std::move(setup.environment), biosDataArea.path(),
                                         biosDataArea.identity());
    Interpreter interpreter(std::move(setup), std::move(start), console);
    interpreter.run(kMenuProgramName);
    return carryOnUntilNoKeyIsLeft(interpreter, biosDataArea);
}

std::optional<int> runSessionAroundThisMenu(const std::string& sessionProgram,
                                            const std::string& name, std::ostream& console,
                                            std::ostream& errors) {
    try {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        Setup setup = setupFrom(std::move(environment), sessionProgram,
                                host::hostConfigFromEnvironment().drives);
        host::WorkingDirectories start = startingDirectories(setup.drives);
        // As in runSession; the child's mask is put back as it leaves this function.
        const TerminationSignalsHeld heldUntilTheAreaIsGone;
        BiosDataAreaFile biosDataArea(setup.temporaryDirectory);
        const std::string identity = biosDataArea.identity();
        ::setenv(std::string(kBiosDataAreaVariable).c_str(), biosDataArea.path().c_str(), 1);
        ::setenv(std::string(kBiosDataAreaIdentityVariable).c_str(), identity.c_str(), 1);
        setup.environment =
            withBiosDataArea(std::move(setup.environment), biosDataArea.path(), identity);
        const pid_t menu = ::fork();
        if (menu < 0)
            throw std::system_error(errno, std::generic_category(), "cannot start the menu");
        if (menu == 0) {
            biosDataArea.release(); // the session removes it
            return std::nullopt;
        }
        Interpreter interpreter(std::move(setup), std::move(start), console);
        interpreter.waitForRunningMenu(menu);
        return carryOnUntilNoKeyIsLeft(interpreter, biosDataArea);
    } catch (const std::exception& e) {
        host::reportStartFailure(errors, name, e.what());
        return 1;
    }
}

} // namespace dos::qcommand
