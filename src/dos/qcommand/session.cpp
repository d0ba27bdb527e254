#include "dos/qcommand/session.h"

#include "dos/qcommand/bios_data_area_file.h"
#include "dos/qcommand/interpreter.h"

namespace dos::qcommand {

int runSession(Setup setup, host::WorkingDirectories start, std::ostream& console) {
    BiosDataAreaFile biosDataArea(setup.temporaryDirectory);
    setup.environment = withBiosDataArea(std::move(setup.environment), biosDataArea.path());
    Interpreter interpreter(std::move(setup), std::move(start), console);
    interpreter.run(kMenuProgramName);
    while (const auto line = biosDataArea.takeTypedLine())
        interpreter.runTyped(*line);
    return interpreter.exitCode();
}

} // namespace dos::qcommand
