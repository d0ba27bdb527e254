#pragma once

#include "ui/layout.h"

#include <string_view>

namespace ui {

// The layouts of the message box and the input box: a grey window with a single-line border,
// the title (if any) in it, centred across the screen and in rows 0 to 23 (a 24-row terminal
// cuts the last row), the prompt's lines from its top left, and the buttons centred along the
// bottom. The controls are named so that the toolkit can bind them.
namespace box {
inline constexpr std::string_view kOk = "OkButton";
inline constexpr std::string_view kCancel = "CancelButton";
inline constexpr std::string_view kAnswer = "AnswerText";
inline constexpr std::string_view kPromptLine = "PromptLine"; // a label array, one a line
} // namespace box

// buttons 1: OK and Cancel; anything else: OK alone.
FormLayout messageBoxLayout(std::string_view prompt, int buttons, std::string_view title);
FormLayout inputBoxLayout(std::string_view prompt, std::string_view title);

} // namespace ui
