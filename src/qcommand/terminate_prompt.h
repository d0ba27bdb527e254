#pragma once

#include <optional>
#include <ostream>

namespace dos::qcommand {

// What a key says to "Terminate batch job (Y/N)?": yes for Y, and for Ctrl+C pressed once
// more; no for N; any other key says nothing, and the question waits on.
std::optional<bool> terminateAnswer(char key);

// Asks on `console` whether to terminate the batch file whose program Ctrl+C has just ended,
// as DOS asks, and reads the answer from `input` a key at a time (a terminal is switched to
// single keys without echo for the question, and back). The key that answered is shown. The
// end of the input, or a signal that ends the session (see TerminationSignalsHeld) while the
// question waits, answers yes: no one is left to go on for.
bool askTerminateBatchJob(std::ostream& console, int input);

} // namespace dos::qcommand
