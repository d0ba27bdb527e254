#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Descriptions as a user's menu holds them: 10 to 30 characters of words, in no order.
std::vector<std::string> descriptions(int count);
// In the order of the main list: ascending, letter case ignored.
std::vector<std::string> inListOrder(std::vector<std::string> descriptions);

// A drive C: in `root`/C for the menu: C:\MENU\MNUCNF.DAT with one menu of the descriptions,
// each entry running C:\BIN\MARK, which writes `endMarker` to the terminal as it ends.
void writeMenuDrive(const std::string& root, const std::vector<std::string>& descriptions,
                    std::string_view endMarker);

} // namespace bench
