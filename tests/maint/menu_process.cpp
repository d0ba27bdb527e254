#include "menu_process.h"

#include "dos/host/host_dos.h"
#include "dos/testing/test_dos.h"
#include "text/trim.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unistd.h>

namespace maint::testing {

pid_t menuProcess(const std::filesystem::path& driveRoot, const std::filesystem::path& directory,
                  std::optional<int> go,
                  const std::function<int(dos::Dos&, store::ProgramState&)>& work) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    int status = 1;
    try {
        dos::host::HostDos dos(dos::testing::workingInDriveC(driveRoot));
        std::filesystem::current_path(directory);
        store::ProgramState state(dos);
        state.menuFile.open();
        char byte = 0;
        if (go) [[maybe_unused]]
            const auto started = ::read(*go, &byte, 1);
        status = work(dos, state);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "menu process: %s\n", e.what());
    }
    std::_Exit(status);
}

std::vector<std::string> entryDescriptions(const std::string& menuFile) {
    std::vector<std::string> descriptions;
    for (std::size_t at = 150; at + 150 <= menuFile.size(); at += 150)
        descriptions.emplace_back(text::trimRight(menuFile.substr(at, 30)));
    return descriptions;
}

} // namespace maint::testing
