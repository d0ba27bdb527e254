// quorv-demo DIRECTORY: lays out a demo drive C: in DIRECTORY/C for `make run`: a menu file of
// a few entries in three menus that run common programs of the host, the start-up files the
// editor works on, a notes file, and a small BIN\HOLD program that keeps a program's output
// on the screen until Enter. An existing demo keeps its menu file and start-up files, so
// what a person changed in the demo survives the next `make run`.
#include "dos/host/host_config.h"
#include "dos/host/host_dos.h"
#include "dos/host/search_path.h"
#include "store/program_state.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string description;
    char menu;
    std::string menuTitle;
    std::string program;
    std::string path;
    std::string parameters;
};

bool onPath(const std::string& program) {
    return dos::host::searchAlong(
        dos::host::searchPathOfThisProcess(), [&](const std::string& directory) {
            return ::access((fs::path(directory) / program).c_str(), X_OK) == 0;
        });
}

std::string firstOnPath(const std::vector<std::string>& programs, const std::string& otherwise) {
    for (const auto& program : programs)
        if (onPath(program))
            return program;
    return otherwise;
}

std::vector<Entry> demoEntries() {
    const std::string editor = firstOnPath({"nano", "vim", "vi", "mcedit"}, "ed");
    const std::string calendar = onPath("cal") ? "cal -3" : "date";
    const std::string shell = firstOnPath({"bash"}, "sh");
    return {
        {"Edit the notes", '1', "Everyday tools", editor, "\\DOCS", "NOTES.TXT"},
        {"List the files", '1', "Everyday tools", "HOLD", "\\DOCS", "ls -l"},
        {"Calendar", '1', "Everyday tools", "HOLD", "\\", calendar},
        {"A shell", '1', "Everyday tools", shell, "\\", ""},
        {"Disk space", '2', "System", "HOLD", "\\", "df -h"},
        {"Running processes", '2', "System", "HOLD", "\\", "ps -e"},
        {"Read the notes", '3', "Reading", firstOnPath({"less", "more"}, "cat"), "\\DOCS",
         "NOTES.TXT"},
    };
}

void writeFileIfMissing(const fs::path& file, const std::string& contents) {
    if (fs::exists(file))
        return;
    std::ofstream(file, std::ios::binary) << contents;
}

void writeMenuFile(const fs::path& drive) {
    if (fs::exists(drive / "MENU" / "MNUCNF.DAT"))
        return;
    dos::host::HostConfig config = dos::host::hostConfigFromEnvironment();
    config.drives = dos::host::parseDriveMap("C=" + fs::canonical(drive).string());
    fs::current_path(drive / "MENU");
    dos::host::HostDos dos(config);
    store::ProgramState state(dos);
    state.menuFile.open();
    const auto entries = demoEntries();
    state.menuRec.blank();
    state.menuRec.set(store::Field::WindowNumber, std::string(1, entries.front().menu));
    state.menuRec.set(store::Field::WindowDescription, entries.front().menuTitle);
    state.menuFile.write(1);
    std::int32_t recordNo = 2;
    for (const Entry& entry : entries) {
        state.menuRec.blank();
        state.menuRec.set(store::Field::ItemDescription, entry.description);
        state.menuRec.set(store::Field::WindowNumber, std::string(1, entry.menu));
        state.menuRec.set(store::Field::WindowDescription, entry.menuTitle);
        state.menuRec.set(store::Field::ProgramName, entry.program);
        state.menuRec.set(store::Field::DriveLetter, "C");
        state.menuRec.set(store::Field::PathName, entry.path);
        state.menuRec.set(store::Field::Parameters, entry.parameters);
        state.menuFile.write(recordNo++);
    }
    state.menuFile.close();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quorv-demo DIRECTORY\n";
        return 2;
    }
    try {
        const fs::path drive = fs::path(argv[1]) / "C";
        for (const char* dir : {"MENU", "DOCS", "BIN"})
            fs::create_directories(drive / dir);
        writeFileIfMissing(
            drive / "AUTOEXEC.BAT",
            "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\BIN;C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n");
        writeFileIfMissing(drive / "CONFIG.SYS",
                           "FILES=30\r\nBUFFERS=20\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n");
        writeFileIfMissing(
            drive / "DOCS" / "NOTES.TXT",
            "Notes of the Quorvanta demo.\n\nEdit me from menu 1, read me from menu 3.\n");
        const fs::path hold = drive / "BIN" / "HOLD";
        writeFileIfMissing(
            hold,
            "#!/bin/sh\n# Runs a program, then waits for Enter so its output stays readable.\n"
            "\"$@\"\nprintf '\\nPress Enter to return to the menu. '\nread answer\n");
        fs::permissions(hold, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        writeMenuFile(drive);
    } catch (const std::exception& error) {
        std::cerr << "quorv-demo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
