#include "qcommand/return_pause.h"

#include "dos/host/single_keys.h"
#include "qcommand/termination_signals.h"

#include <cstring>

namespace dos::qcommand {

std::string programFailedPrompt(std::string_view name, int exitCode, int signal) {
    std::string line(name);
    if (signal != 0)
        line += " was ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    else
        line += " ended with exit status " + std::to_string(exitCode);
    return line + ". " + std::string(kReturnPrompt);
}

std::optional<char> waitForKey(int input) {
    const host::SingleKeys keys(input);
    return host::takeKey(input, waitForInputOrTermination);
}

bool pauseForKey(std::ostream& console, int input, std::string_view line) {
    console << line << std::flush;
    const bool pressed = waitForKey(input).has_value();
    console << '\n' << std::flush;
    return pressed;
}

} // namespace dos::qcommand
