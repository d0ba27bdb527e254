#include "app/menu_place.h"

#include "app/starter_menu.h"
#include "dos/host/host_config.h"
#include "dos/host/host_dos.h"
#include "store/menu_file.h"
#include "text/run_time_error.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace app {
namespace {

[[noreturn]] void refuse(const std::string& directory, int error) {
    throw std::runtime_error(directory + ": " + std::generic_category().message(error));
}

void changeDirectory(const std::string& directory) {
    if (::chdir(directory.c_str()) != 0)
        refuse(directory, errno);
}

// Makes the directory and every missing one above it, each for the user alone, as the XDG
// base directories ask of a data directory.
void makeDirectories(const std::string& directory) {
    std::filesystem::path made;
    for (const auto& part : std::filesystem::path(directory)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            refuse(made.string(), errno);
    }
}

// The host layer of this process, here, without the session's BIOS data area.
dos::host::HostConfig localConfig() {
    auto config = dos::host::hostConfigFromEnvironment();
    config.biosDataAreaFile.reset();
    return config;
}

// Whether the current directory holds a menu file, as the menu would find it; a directory
// that is on no drive or has no DOS name holds none.
bool holdsMenuFile(dos::host::HostDos& dos) {
    try {
        return dos.normalFileExists(store::kMenuFileName);
    } catch (const text::RunTimeError&) {
        return false;
    }
}

} // namespace

void goToTheMenu(const std::optional<std::string>& directory) {
    if (directory) {
        changeDirectory(*directory);
        return;
    }
    const auto started = localConfig();
    if (!started.hasUserMenuDrive)
        return; // a drive map of the user's own, or no home: the menu is where it was started
    {
        dos::host::HostDos here(started);
        if (holdsMenuFile(here))
            return;
    }
    const std::string userDirectory(*started.drives.root(dos::host::kUserMenuDrive));
    makeDirectories(userDirectory);
    changeDirectory(userDirectory);
    // Made now, the directory has its physical path, which the drive map holds from here on.
    dos::host::HostDos there(localConfig());
    if (holdsMenuFile(there))
        return;
    try {
        writeMenuFile(there, menuFileBytes(starterEntries(starterSettingsOfThisProcess())));
    } catch (const text::RunTimeError& e) {
        // As the host names what failed: the menu is not up yet to report it its own way.
        throw std::runtime_error((e.file().empty() ? "" : e.file() + ": ") +
                                 (e.systemMessage().empty() ? e.what() : e.systemMessage()));
    }
}

} // namespace app
