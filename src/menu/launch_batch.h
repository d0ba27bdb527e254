#pragma once

#include "dos/dos.h"
#include "store/menu_record.h"

#include <array>
#include <string>
#include <string_view>

namespace menu {

inline constexpr std::string_view kBatchFileName = "BATCHRUN.BAT";
// The batch file is written here first, beside it.
inline constexpr std::string_view kBatchWorkFileName = "BATCHRUN.$$$";

// The seven lines of the launch batch file for `entry`: change to its drive and directory,
// run its program with its parameters, change back to `home` (the menu's drive and
// directory, "C:\MENU") and start the menu again. A CR or LF inside a value would split a
// line in two, and the end-of-file mark (1Ah) would end the file there, before the lines that
// start the menu again: every value ends at the first of them.
std::array<std::string, 7> launchBatchLines(const store::MenuRecord& entry, std::string_view home);
// The seven lines as one text, CR LF between them: written as a line, the file ends with the
// last line's CR LF.
std::string launchBatchText(const store::MenuRecord& entry, std::string_view home);

// Types `text` (its first 14 characters) and Enter into the BIOS keyboard buffer, replacing
// whatever was waiting there.
void stuffKeyboardBuffer(dos::Dos& dos, std::string_view text);

} // namespace menu
