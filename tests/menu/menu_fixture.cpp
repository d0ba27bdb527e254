#include "menu_fixture.h"

#include "ui/form_window.h"

namespace menu::testing {
namespace {
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
} // namespace

std::string RecordBytes::bytes() const {
    return padded(description, 30) + padded(window, 1) + padded(title, 25) + padded(program, 12) +
           padded(drive, 1) + padded(path, 30) + padded(parameters, 20) + padded(reserved, 31);
}

std::string entry(std::string description, char window, std::string title, std::string program) {
    return RecordBytes{std::move(description),
                       std::string(1, window),
                       std::move(title),
                       std::move(program),
                       "C",
                       "\\TOOLS",
                       "",
                       ""}
        .bytes();
}

std::string header(char window, std::string title) {
    return RecordBytes{"", std::string(1, window), std::move(title), "", "", "", "", ""}.bytes();
}

std::optional<ShownBox> shownBox(const ui::Toolkit& toolkit) {
    const ui::FormWindow* box = toolkit.activeForm();
    if (!box || !box->name().starts_with("message box"))
        return std::nullopt;
    ShownBox shown{box->caption(), ""};
    // The box's prompt lines are the labels of its PromptLine array.
    for (const ui::Control* line : box->controls().clientControls())
        if (line->name() == "PromptLine")
            shown.prompt += (shown.prompt.empty() ? "" : " ") + line->caption();
    return shown;
}

MenuScreen::MenuScreen() {
    dos.setCurrentDirectory("C:\\MENU");
    dos.setDate("12-20-2026");
    toolkit.defineForm(menu::menuwinLayout());
    mainMenu.install();
}

bool MenuScreen::shows(std::string_view text) const {
    for (int y = 0; y < ui::kScreenHeight; ++y)
        if (screen.row(y).find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace menu::testing
