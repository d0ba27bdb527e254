#pragma once

#include "ui/command_button.h"
#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/headless/headless_backend.h"
#include "ui/label.h"
#include "ui/layout.h"
#include "ui/list_box.h"
#include "ui/text_box.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace ui::testing {

// A toolkit on a headless screen, driven the way a person would drive it.
class ToolkitTest : public ::testing::Test {
  protected:
    HeadlessBackend screen;
    Toolkit toolkit{screen};
};

// A plain grey window with a single border and no menu bar, at `bounds`.
inline FormLayout window(std::string name, Rect bounds, std::vector<ControlLayout> controls = {}) {
    return {.name = std::move(name),
            .module = "TESTMOD",
            .caption = "Window",
            .bounds = bounds,
            .border = BorderStyle::Single,
            .controlBox = false,
            .controls = std::move(controls)};
}

inline ControlLayout textBox(std::string name, int index, Rect bounds, std::string text = "") {
    return {.kind = &ui::TextBox::kind,
            .name = std::move(name),
            .index = index,
            .bounds = bounds,
            .caption = std::move(text)};
}

inline ControlLayout listBox(std::string name, Rect bounds, bool sorted = false) {
    return {
        .kind = &ui::ListBox::kind, .name = std::move(name), .bounds = bounds, .sorted = sorted};
}

inline ControlLayout button(std::string name, Rect bounds, std::string caption) {
    return {.kind = &ui::CommandButton::kind,
            .name = std::move(name),
            .bounds = bounds,
            .caption = std::move(caption)};
}

inline ControlLayout label(std::string name, int index, Rect bounds, std::string caption) {
    return {.kind = &ui::Label::kind,
            .name = std::move(name),
            .index = index,
            .bounds = bounds,
            .caption = std::move(caption)};
}

} // namespace ui::testing
