#pragma once

#include "dos/dos.h"
#include "store/menu_file.h"
#include "store/menu_record.h"

#include <cstdint>

namespace store {

// The program-wide state every screen is handed: the record buffer, the open menu file that
// reads into it and writes from it, the number of the current menu, and what the maintenance
// window and the start-up file editor share with the main window.
struct ProgramState {
    explicit ProgramState(dos::Dos& dos) : menuFile(dos, menuRec) {}
    ProgramState(const ProgramState&) = delete; // menuFile refers to this menuRec
    ProgramState& operator=(const ProgramState&) = delete;

    MenuRecord menuRec;             // MenuRec
    MenuFile menuFile;              // MenuFileNo lives inside
    std::int16_t currentWindow = 0; // CurrentWindow
    // EditRecNo: the record the maintenance window stands on, 0 for none.
    std::int32_t editRecNo = 0;
    // MenuChanged: an entry was added or updated, so leaving the maintenance window rebuilds
    // the main list.
    bool menuChanged = false;
    // The menu file's generation when the main list was last filled: a list filled at an
    // earlier one may name records by numbers another menu's purge has moved since.
    std::uint64_t listedGeneration = 0;
    // StartupFileChoice: 1 AUTOEXEC.BAT, 2 CONFIG.SYS; set just before the editor opens.
    std::int16_t startupFileChoice = 0;
};

} // namespace store
