#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ui {

class FormHost;

// The message box, the wait box and the input box, each a nested event loop of `host` that
// returns the answer (Toolkit::messageBox, waitBox and inputBox are how the screens reach
// them). All are
// grey windows with a single-line border, the title (if any) in it, centred across the screen
// and in rows 0 to 23 (a 24-row terminal cuts the last row), the prompt's lines from its top
// left, and the buttons centred along the bottom.

// buttons 1: OK and Cancel (returns 1 or 2); anything else: OK alone (returns 1).
int runMessageBox(FormHost& host, std::string_view prompt, int buttons, std::string_view title);
// A box of the prompt and a Cancel button that waits for `done` to come true, asking it every
// `pollMs` ms: true once it has (the box closes by itself), false on Cancel or Esc.
bool runWaitBox(FormHost& host, std::string_view prompt, std::string_view title,
                const std::function<bool()>& done, int pollMs);
// The typed text on OK or Enter; "" on Cancel or Esc.
std::string runInputBox(FormHost& host, std::string_view prompt, std::string_view title);

} // namespace ui
