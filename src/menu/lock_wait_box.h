#pragma once

#include "store/menu_file.h"
#include "ui/toolkit.h"

#include <functional>
#include <string_view>

namespace menu {

// How the screens wait while another program holds the menu file's lock: a short wait without
// a word (another menu's change takes milliseconds), then a box that says the file is in use
// and goes on by itself once the lock comes free; Esc or Cancel gives the change up.
class LockWaitBox final : public store::LockWait {
  public:
    explicit LockWaitBox(ui::Toolkit& toolkit) : toolkit_(toolkit) {}
    bool wait(const std::function<bool()>& tryLock) override;

  private:
    ui::Toolkit& toolkit_;
};

// The box's text.
inline constexpr std::string_view kFileInUse =
    "  The menu file is in use by another program. Esc gives up.  ";
// What a command says when the entry it was to act on is no longer the one shown.
inline constexpr std::string_view kEntryChanged =
    "  Another program changed or deleted this entry  ";

// Runs a command that locks the menu file; when the wait for the lock is given up, the command
// ends there, and nothing has been written.
void unlessGivenUp(const std::function<void()>& command);

} // namespace menu
