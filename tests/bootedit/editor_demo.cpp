// editor_demo FILE: the start-up file editor's form with FILE's bytes in its text box, on the
// real terminal, for the real-terminal test of the menus and the multi-line text box. File,
// Update writes the text back to FILE byte for byte; File, Exit and Esc leave without saving.
#include "bootedit/edit_layout.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/text_area.h"
#include "ui/toolkit.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: editor_demo FILE\n";
        return 2;
    }
    const std::string file = argv[1];
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    auto terminal = ui::TerminalBackend::openControllingTerminal();
    ui::Toolkit toolkit(*terminal);
    toolkit.defineForm(bootedit::editLayout());
    toolkit.addBinder("Edit", [&](ui::Form& form) {
        form.onLoad([&form, &text] { form.control<ui::TextArea>("Text1").setText(text); });
        form.onClick("EditUpdMnu", [&form, &file](int) {
            std::ofstream(file, std::ios::binary) << form.control<ui::TextArea>("Text1").text();
            form.unload();
        });
        form.onClick("EditExitMnu", [&form](int) { form.unload(); });
        form.onKeyDown("Text1", [&form](int, ui::KeyArgs& key) {
            if (key.code == ui::key::Escape && !key.typed)
                form.unload();
        });
    });
    toolkit.run("Edit");
    return 0;
}
