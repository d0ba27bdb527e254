#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace dos::qcommand {

// Before the menu comes back after a line that failed, one line that says so and a wait for a
// key, so that what the failure printed stays readable until the menu's screen covers it.

// The line after a line that DOS refused with a message, which stays above it.
inline constexpr std::string_view kReturnPrompt = "Press any key to return to the menu . . .";

// The line after a program that failed: "WP ended with exit status 3. Press any key ...", or
// "WP was ended by signal 11 (Segmentation fault). Press any key ..." (`signal` 0: none).
std::string programFailedPrompt(std::string_view name, int exitCode, int signal);

// One key from `input` (a terminal is switched to single keys for it, and back); none at the end
// of the input, or when a signal that ends the session came (see TerminationSignalsHeld).
std::optional<char> waitForKey(int input);

// Shows `line` on `console` and waits for a key from `input` (a terminal is switched to single
// keys for it, and back). False when the wait ended with the input, or because a signal that
// ends the session came (see TerminationSignalsHeld).
bool pauseForKey(std::ostream& console, int input, std::string_view line);

} // namespace dos::qcommand
