#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bootedit {

// The values of StartupFileChoice that name a file.
inline constexpr std::int16_t kAutoexecChoice = 1;
inline constexpr std::int16_t kConfigChoice = 2;

// The start-up file of the choice in the root of the boot drive (1 = A, 2 = B, 3 = C, ...),
// spelled as DOS is asked for it: "C:\autoexec.bat" for choice 1, "C:\Config.sys" for 2, and
// "" for any other choice.
std::string startupFileName(std::int16_t choice, int bootDrive);
// The file name up to and including its first ".", then "MNU": "C:\autoexec.MNU".
std::string backupName(std::string_view fileName);
// The file a save writes first, beside the start-up file: "C:\autoexec.$$$".
std::string workFileName(std::string_view fileName);

} // namespace bootedit
