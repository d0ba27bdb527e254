#include "qcommand/terminate_prompt.h"

#include "dos/host/single_keys.h"
#include "qcommand/termination_signals.h"

namespace dos::qcommand {

std::optional<bool> terminateAnswer(char key) {
    switch (key) {
    case 'Y':
    case 'y':
    case host::kCtrlC:
        return true;
    case 'N':
    case 'n':
        return false;
    default:
        return std::nullopt;
    }
}

bool askTerminateBatchJob(std::ostream& console, int input) {
    console << "Terminate batch job (Y/N)? " << std::flush;
    const host::SingleKeys keys(input);
    for (;;) {
        const auto key = host::takeKey(input, waitForInputOrTermination);
        if (!key) {
            console << '\n';
            return true;
        }
        if (const auto answer = terminateAnswer(*key)) {
            console << (*key == host::kCtrlC ? "^C" : std::string(1, *key)) << '\n';
            return *answer;
        }
    }
}

} // namespace dos::qcommand
