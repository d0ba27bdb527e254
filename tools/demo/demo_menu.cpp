#include "demo/demo_menu.h"

namespace demo {
namespace {

std::string firstOf(const std::function<bool(const std::string&)>& installed,
                    const std::vector<std::string>& programs, const std::string& otherwise) {
    for (const auto& program : programs)
        if (installed(program))
            return program;
    return otherwise;
}

} // namespace

std::vector<app::MenuEntry> entries(const std::function<bool(const std::string&)>& installed) {
    const std::string editor = firstOf(installed, {"nano", "vim", "vi", "mcedit"}, "ed");
    const std::string calendar = installed("cal") ? "cal -3" : "date";
    const std::string shell = firstOf(installed, {"bash"}, "sh");
    return {
        {"Edit the notes", '1', "Everyday tools", editor, "\\DOCS", "NOTES.TXT"},
        {"List the files", '1', "Everyday tools", "HOLD", "\\DOCS", "ls -l"},
        {"Calendar", '1', "Everyday tools", "HOLD", "\\", calendar},
        {"A shell", '1', "Everyday tools", shell, "\\", ""},
        {"Disk space", '2', "System", "HOLD", "\\", "df -h"},
        {"Running processes", '2', "System", "HOLD", "\\", "ps -e"},
        {"Read the notes", '3', "Reading", firstOf(installed, {"less", "more"}, "cat"), "\\DOCS",
         "NOTES.TXT"},
    };
}

} // namespace demo
