#pragma once

#include <optional>
#include <string>

namespace app {

// Goes to the directory whose menu the program shows, before the menu or its session starts.
// With `directory` (quorv DIR) that directory, whose menu file the menu makes when it is
// missing. Without it the program stays where it was started when that directory holds a menu
// file or QUORV_DRIVES names the drives; else it goes to the user's own menu directory (see
// dos::host::HostConfig), made on first use with a starter menu, so that the directory it was
// started in stays as it was. Throws std::runtime_error with a message for the user.
void goToTheMenu(const std::optional<std::string>& directory);

} // namespace app
