#include "app/starter_menu.h"

#include "dos/host/dos_path.h"
#include "dos/host/search_path.h"
#include "dos/work_file.h"
#include "store/menu_file.h"
#include "store/menu_record.h"
#include "text/run_time_error.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace app {
namespace {

using store::Field;

constexpr std::string_view kWorkFileName = "MNUCNF.$$$";
constexpr std::size_t kProgramWidth = store::placementOf(Field::ProgramName).width;
constexpr std::size_t kPathWidth = store::placementOf(Field::PathName).width;

// A record of the entry's menu, every other field blank: the header as the first Add makes it.
store::MenuRecord menuRecordOf(const MenuEntry& entry) {
    store::MenuRecord record;
    record.blank();
    record.set(Field::WindowNumber, std::string(1, entry.menu));
    record.set(Field::WindowDescription, entry.menuTitle);
    return record;
}

std::string bytesOf(const store::MenuRecord& record) {
    const auto bytes = record.bytes();
    return {bytes.begin(), bytes.end()};
}

std::string entryBytes(const MenuEntry& entry) {
    store::MenuRecord record = menuRecordOf(entry);
    record.set(Field::ItemDescription, entry.description);
    record.set(Field::ProgramName, entry.program);
    record.set(Field::DriveLetter, "C");
    record.set(Field::PathName, entry.path);
    record.set(Field::Parameters, entry.parameters);
    return bytesOf(record);
}

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

// The program a setting such as SHELL or EDITOR names, as the Program Name field holds it: the
// last part of its first word ("/usr/bin/vim -u NONE" names vim).
std::optional<std::string> programOf(const std::optional<std::string>& setting) {
    if (!setting)
        return std::nullopt;
    const std::string word = setting->substr(0, setting->find_first_of(" \t"));
    std::string name = std::filesystem::path(word).filename().string();
    if (name.empty() || name.size() > kProgramWidth)
        return std::nullopt;
    return name;
}

// The first of the candidates that is on the PATH.
std::optional<std::string> firstOnPath(const StarterSettings& settings,
                                       const std::vector<std::optional<std::string>>& candidates) {
    for (const auto& candidate : candidates)
        if (candidate && settings.onPath(*candidate))
            return candidate;
    return std::nullopt;
}

// The user's home as a path on drive C that the Path field holds and the launch's CD takes.
std::optional<std::string> homeOnDriveC(const std::optional<std::string>& home) {
    if (!home)
        return std::nullopt;
    try {
        const auto path = dos::host::dosDirectoryOf(*home, dos::host::DriveMap::hostRootAsC());
        const std::string text = path.text().substr(2); // without "C:"
        if (text.size() > kPathWidth || text.find(' ') != std::string::npos)
            return std::nullopt;
        return text;
    } catch (const text::RunTimeError&) {
        return std::nullopt; // a name code page 850 lacks
    }
}

} // namespace

std::string menuFileBytes(const std::vector<MenuEntry>& entries) {
    if (entries.empty())
        return {};
    std::string bytes = bytesOf(menuRecordOf(entries.front()));
    for (const MenuEntry& entry : entries)
        bytes += entryBytes(entry);
    return bytes;
}

void writeMenuFile(dos::Dos& dos, std::string_view bytes) {
    dos::WorkFile work(dos, kWorkFileName);
    dos.print(work.fileNo(), bytes);
    work.replace(store::kMenuFileName);
}

std::vector<MenuEntry> starterEntries(const StarterSettings& settings) {
    constexpr char kMenu = '1';
    constexpr std::string_view kTitle = "My programs";
    const std::string home = settings.home.value_or("\\");
    const auto entry = [&](std::string description, std::string program,
                           std::string parameters = "") {
        return MenuEntry{std::move(description), kMenu, std::string(kTitle),
                         std::move(program),     home,  std::move(parameters)};
    };
    std::vector<MenuEntry> entries;
    if (const auto shell = firstOnPath(settings, {programOf(settings.shell), "bash", "sh"}))
        entries.push_back(entry("A shell (exit comes back)", *shell));
    // Debian's "editor" is whichever the system chose, and says nothing as a name.
    if (const auto editor =
            firstOnPath(settings, {programOf(settings.editor), "editor", "nano", "vim", "vi"}))
        entries.push_back(
            entry(*editor == "editor" ? "Text editor" : "Text editor (" + *editor + ")", *editor));
    if (settings.manualInstalled && settings.onPath("man"))
        entries.push_back(entry("The manual of this menu", "man", "quorv"));
    // A listing that stays on the screen until Enter, rather than the menu coming straight
    // back over it.
    if (settings.onPath("sh") && settings.onPath("ls"))
        entries.push_back(entry("List the files (Enter: back)", "sh", "-c \"ls -l;read x\""));
    return entries;
}

StarterSettings starterSettingsOfThisProcess() {
    StarterSettings settings;
    settings.onPath = [directories =
                           dos::host::searchPathOfThisProcess()](const std::string& program) {
        return dos::host::searchAlong(directories, [&](const std::string& directory) {
            const auto file = std::filesystem::path(directory) / program;
            std::error_code error;
            return ::access(file.c_str(), X_OK) == 0 && !std::filesystem::is_directory(file, error);
        });
    };
    settings.shell = variable("SHELL");
    settings.editor = variable("VISUAL");
    if (!settings.editor)
        settings.editor = variable("EDITOR");
    settings.home = homeOnDriveC(variable("HOME"));
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    settings.manualInstalled =
        !error && std::filesystem::exists(self.parent_path() / QUORV_MAN_PAGE, error);
    return settings;
}

} // namespace app
