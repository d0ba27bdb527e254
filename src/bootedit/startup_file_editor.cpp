#include "bootedit/startup_file_editor.h"

#include "bootedit/edit_layout.h"
#include "bootedit/startup_file_names.h"
#include "dos/whole_file.h"
#include "menu/names/menuwin_names.h"
#include "text/cp850.h"
#include "ui/menu_item.h"

#include <string>
#include <string_view>

namespace bootedit {
namespace {

constexpr std::string_view kFormName = "Edit";
constexpr std::string_view kText = "Text1";
constexpr std::string_view kUpdate = "EditUpdMnu";
constexpr std::string_view kUpdateTitle = "     Update Window     ";

} // namespace

StartupFileEditor::StartupFileEditor(ui::Toolkit& toolkit, dos::Dos& dos,
                                     store::ProgramState& state)
    : toolkit_(toolkit), dos_(dos), state_(state) {}

void StartupFileEditor::install() {
    toolkit_.addBinder(menu::menuwin::kForm, [this](ui::Form& window) {
        window.onClick(menu::menuwin::kAutoexecCommand, [this](int) { open(kAutoexecChoice); });
        window.onClick(menu::menuwin::kConfigCommand, [this](int) { open(kConfigChoice); });
    });
    toolkit_.addBinder(kFormName, [this](ui::Form& form) { bind(form); });
}

void StartupFileEditor::open(std::int16_t choice) {
    state_.startupFileChoice = choice;
    toolkit_.form(kFormName).showModal();
}

void StartupFileEditor::bind(ui::Form& form) {
    form.onLoad([this, &form] { load(form); });
    form.onClick(kUpdate, [this, &form](int) { update(form); });
    form.onClick("EditExitMnu", [&form](int) { form.unload(); });
    form.onKeyDown(kText, [&form](int, ui::KeyArgs& key) {
        if (key.code == ui::key::Escape && !key.typed)
            form.unload();
    });
}

std::string StartupFileEditor::fileName() {
    return startupFileName(state_.startupFileChoice, dos_.bootDrive());
}

void StartupFileEditor::load(ui::Form& form) {
    // The one error trap of the program: a file that cannot be read closes the editor.
    try {
        const std::string name = fileName();
        form.menuItem(kUpdate).setEnabled(true);
        form.control(kText).setText(dos::readWholeFile(dos_, name));
    } catch (const dos::RunTimeError&) {
        form.unload();
    }
}

void StartupFileEditor::update(ui::Form& form) {
    const std::string name = fileName();
    const std::string shownName = text::upperCase(name);
    const std::string newText = form.control(kText).text();
    // A file the editor could not open again is never written.
    if (newText.size() > kLongestText) {
        toolkit_.messageBox("  " + shownName + " WOULD HOLD " + std::to_string(newText.size() + 2) +
                                " BYTES, MORE THAN THE " + std::to_string(kLongestFile) +
                                " THE EDITOR OPENS; NOTHING WAS WRITTEN",
                            0, kUpdateTitle);
        return;
    }
    if (toolkit_.messageBox("  Update " + name, ui::Toolkit::kOkCancel, kUpdateTitle) !=
        ui::Toolkit::kOk)
        return;
    const std::string backup = backupName(name);
    const std::string shownBackup = text::upperCase(backup);
    // With no old file there is nothing to lose, and the backup (of an older file) stays.
    const bool oldFileExists = dos_.normalFileExists(name);
    if (oldFileExists) {
        if (const auto failure = backupFailure(name, backup)) {
            toolkit_.messageBox("  THE OLD " + shownName + " COULD NOT BE SAVED TO " + shownBackup +
                                    " (" + *failure + "); NOTHING WAS WRITTEN",
                                0, kUpdateTitle);
            return;
        }
    }
    dos::writeWholeFile(dos_, name, workFileName(name), newText);
    toolkit_.messageBox(oldFileExists ? "  THE OLD " + shownName + " WAS SAVED TO " + shownBackup
                                      : "  THERE WAS NO OLD " + shownName +
                                            " TO SAVE; THE NEW ONE WAS WRITTEN",
                        0, kUpdateTitle);
    form.unload();
}

std::optional<std::string> StartupFileEditor::backupFailure(const std::string& name,
                                                            const std::string& backup) {
    // COPY would put the file into a directory standing at the backup's name.
    if (dos_.directoryExists(backup))
        return std::string(text::standardMessage(dos::ErrorCode::PathFileAccessError));
    // The old backup stays until the copy, made aside, replaces it whole, so that a failure
    // or a kill leaves one backup or the other. The interpreter says nothing (its messages go
    // to Nul) and DOS reports no outcome, so the backup is judged by what it holds; the
    // built-in copy raises what stopped it, and so does an interpreter that cannot start.
    std::optional<std::string> failure;
    const auto reportAs = [&failure](const dos::RunTimeError& error) {
        failure = std::string(text::standardMessage(error.code()));
    };
    toolkit_.runOutside([&] {
        try {
            dos_.runShell("copy " + name + " " + backup + ">Nul");
        } catch (const dos::RunTimeError& error) {
            reportAs(error); // caught here, so that the screen is taken back
        }
    });
    if (failure)
        return failure;
    try {
        if (!dos_.normalFileExists(backup))
            failure = "the copy was not made";
        else if (dos::readWholeFile(dos_, backup) != dos::readWholeFile(dos_, name))
            failure = "the backup does not hold the file";
    } catch (const dos::RunTimeError& error) {
        reportAs(error);
    }
    return failure;
}

} // namespace bootedit
