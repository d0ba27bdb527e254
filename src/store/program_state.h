#pragma once

#include "dos/dos.h"
#include "store/menu_file.h"
#include "store/menu_record.h"

#include <cstdint>

namespace store {

// The program-wide state every screen is handed: the record buffer, the open menu file that
// reads into it and writes from it, and the number of the current menu.
struct ProgramState {
    explicit ProgramState(dos::Dos& dos) : menuFile(dos, menuRec) {}
    ProgramState(const ProgramState&) = delete; // menuFile refers to this menuRec
    ProgramState& operator=(const ProgramState&) = delete;

    MenuRecord menuRec;             // MenuRec
    MenuFile menuFile;              // MenuFileNo lives inside
    std::int16_t currentWindow = 0; // CurrentWindow
};

} // namespace store
