#include "bootedit/startup_file_names.h"

namespace bootedit {
namespace {

std::string withExtension(std::string_view fileName, std::string_view extension) {
    const auto dot = fileName.find('.');
    std::string name(fileName.substr(0, dot == std::string_view::npos ? dot : dot + 1));
    name += extension;
    return name;
}

} // namespace

std::string startupFileName(std::int16_t choice, int bootDrive) {
    std::string name{static_cast<char>(bootDrive + 64), ':'};
    if (choice == kAutoexecChoice)
        return name + "\\autoexec.bat";
    if (choice == kConfigChoice)
        return name + "\\Config.sys";
    return "";
}

std::string backupName(std::string_view fileName) {
    return withExtension(fileName, "MNU");
}

std::string workFileName(std::string_view fileName) {
    return withExtension(fileName, "$$$");
}

} // namespace bootedit
