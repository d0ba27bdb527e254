#pragma once

#include <string_view>

// The names that tie the main window to the screens that reach into it: the window's own
// name, that of each control or menu command another screen looks up or binds a handler to,
// and the layout that defines them all. Every screen takes them from here, so that a name
// misspelt in one place does not build; the toolkit refuses to start when a screen binds to a
// form it has no layout of.
namespace menu::menuwin {

inline constexpr std::string_view kForm = "Menuwin";

// Controls.
inline constexpr std::string_view kList = "MenuList1"; // the entries of the current menu
inline constexpr std::string_view kTitle = "MenuNum";  // the menu's description
inline constexpr std::string_view kHeading = "Label1"; // element 0, above the list
inline constexpr std::string_view kDate = "Label2";
inline constexpr std::string_view kHelpFrame = "HelpFrame";
inline constexpr std::string_view kHelpLabel = "HelpLabel";

// Menu commands.
inline constexpr std::string_view kMaintenanceCommand = "AddMenu";
inline constexpr std::string_view kChangeMenuCommand = "ChgMenu";
inline constexpr std::string_view kAutoexecCommand = "AutoexecMnu";
inline constexpr std::string_view kConfigCommand = "ConfigMnu";
inline constexpr std::string_view kDosShellCommand = "DosShellMnu";
inline constexpr std::string_view kExitCommand = "ExitMnu";
inline constexpr std::string_view kAboutCommand = "AboutMnu";
inline constexpr std::string_view kHelpCommand = "HelpMainMnu";

} // namespace menu::menuwin
