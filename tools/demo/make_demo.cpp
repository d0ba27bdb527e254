// quorv-demo DIRECTORY: lays out a demo drive C: in DIRECTORY/C for `make run`: a menu file of
// a few entries in three menus that run common programs of the host, the start-up files the
// editor works on, a notes file, and a small BIN\HOLD program that keeps a program's output
// on the screen until Enter. An existing demo keeps its menu file and start-up files, so
// what a person changed in the demo survives the next `make run`.
#include "demo/demo_menu.h"
#include "dos/host/host_config.h"
#include "dos/host/host_dos.h"
#include "dos/host/search_path.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
    return dos::host::searchAlong(
        dos::host::searchPathOfThisProcess(), [&](const std::string& directory) {
            return ::access((fs::path(directory) / program).c_str(), X_OK) == 0;
        });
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
    app::writeMenuFile(dos, app::menuFileBytes(demo::entries(onPath)));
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
        writeFileIfMissing(drive / "AUTOEXEC.BAT", std::string(demo::kAutoexec));
        writeFileIfMissing(drive / "CONFIG.SYS", std::string(demo::kConfig));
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
