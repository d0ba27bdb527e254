#include "qcommand/session.h"

#include "qcommand/bios_data_area_file.h"
#include "qcommand/interpreter.h"
#include "qcommand/termination_signals.h"

namespace dos::qcommand {

int runSession(Setup setup, host::WorkingDirectories start, std::ostream& console) {
    // Made first, so released last: a hang-up, a kill or Ctrl+C ends the session once the
    // area file is removed, and no command is started after it.
    const TerminationSignalsHeld heldUntilTheAreaIsGone;
    BiosDataAreaFile biosDataArea(setup.temporaryDirectory);
    setup.environment = withBiosDataArea(std::move(setup.environment), biosDataArea.path());
    Interpreter interpreter(std::move(setup), std::move(start), console);
    interpreter.run(kMenuProgramName);
    while (!terminationArrived() && !interpreter.batchJobTerminated()) {
        const auto line = biosDataArea.takeTypedLine();
        if (!line)
            break;
        interpreter.runTyped(*line);
    }
    return interpreter.exitCode();
}

} // namespace dos::qcommand
