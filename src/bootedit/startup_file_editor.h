#pragma once

#include "dos/dos.h"
#include "store/program_state.h"
#include "ui/toolkit.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bootedit {

// The start-up file editor Edit: "Autoexec" and "Config" of the main window show the boot
// drive's AUTOEXEC.BAT or CONFIG.SYS in it, modally. Update writes the text back once the old
// file is safe in its backup (AUTOEXEC.MNU, CONFIG.MNU); Exit and Esc leave without saving.
// A file that cannot be read closes the editor at once, without a word.
class StartupFileEditor {
  public:
    StartupFileEditor(ui::Toolkit& toolkit, dos::Dos& dos, store::ProgramState& state);

    // Binds the main window's commands that open the editor, and the editor's handlers.
    void install();
    // Sets StartupFileChoice and shows the editor; returns once it is unloaded.
    void open(std::int16_t choice);

  private:
    void bind(ui::Form& form);
    void load(ui::Form& form);
    void update(ui::Form& form);
    // Copies the file to its backup through the command interpreter; what went wrong, in
    // DOS's words, unless the backup then holds the file's bytes.
    std::optional<std::string> backupFailure(const std::string& name, const std::string& backup);
    std::string fileName();

    ui::Toolkit& toolkit_;
    dos::Dos& dos_;
    store::ProgramState& state_;
};

} // namespace bootedit
