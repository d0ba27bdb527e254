#include "qcommand/terminate_prompt.h"

#include "dos/host/single_keys.h"
#include "qcommand/termination_signals.h"

namespace dos::qcommand {
namespace {

constexpr char kCtrlC = '\x03';

} // namespace

std::optional<bool> terminateAnswer(char key) {
    switch (key) {
    case 'Y':
    case 'y':
    case kCtrlC:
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
            console << (*key == kCtrlC ? "^C" : std::string(1, *key)) << '\n';
            return *answer;
        }
    }
}

} // namespace dos::qcommand
