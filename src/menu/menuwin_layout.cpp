#include "menu/menuwin_layout.h"

#include "menu/names/menuwin_names.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/list_box.h"

namespace menu {

// The layout is a table of the toolkit's types.
using namespace ui;

namespace {

ControlLayout helpLabel(int index, int row, int column, int width) {
    return {.kind = &ui::Label::kind,
            .name = std::string(menuwin::kHelpLabel),
            .index = index,
            .container = std::string(menuwin::kHelpFrame),
            .bounds = {column, row, width, 1},
            .caption = "Label3",
            .backColor = Red,
            .foreColor = Yellow};
}

} // namespace

FormLayout menuwinLayout() {
    FormLayout form{.name = std::string(menuwin::kForm),
                    .module = "MENUWIN",
                    .caption = "Quorvanta",
                    .bounds = {12, 3, 63, 17},
                    .border = BorderStyle::Sizable,
                    .controlBox = true,
                    .minButton = true,
                    .maxButton = true,
                    .windowState = WindowState::Maximized,
                    .backColor = Blue,
                    .foreColor = Blue};
    form.menuBar = {
        {.name = "ConfMnu",
         .index = 1,
         .caption = "Menu   ",
         .items = {{.name = std::string(menuwin::kMaintenanceCommand),
                    .index = 1,
                    .caption = "&Maintenance"},
                   {.name = std::string(menuwin::kChangeMenuCommand),
                    .index = 1,
                    .caption = "Change &Menu"},
                   {.name = "Sepbar4", .caption = "-"},
                   {.name = "EditMenu",
                    .caption = "Edit ",
                    .items = {{.name = std::string(menuwin::kAutoexecCommand),
                               .caption = "Autoexec"},
                              {.name = std::string(menuwin::kConfigCommand), .caption = "Config"}}},
                   {.name = "DummyMnu", .index = 1, .caption = "-"},
                   {.name = std::string(menuwin::kDosShellCommand), .caption = "&Dos Shell"},
                   {.name = "SepBar3Mnu", .caption = "-"},
                   {.name = std::string(menuwin::kExitCommand), .index = 1, .caption = "E&xit"}}},
        {.name = "HlpMnu",
         .caption = "Help",
         .items = {{.name = std::string(menuwin::kAboutCommand),
                    .index = 1,
                    .caption = "  &About  "},
                   {.name = std::string(menuwin::kHelpCommand), .caption = "  &Help"}}},
    };
    form.controls = {
        {.kind = &ui::ListBox::kind,
         .name = std::string(menuwin::kList),
         .bounds = {23, 5, 33, 12},
         .backColor = LightGrey,
         .foreColor = Black,
         .sorted = true,
         .visible = false},
        {.kind = &ui::Label::kind,
         .name = std::string(menuwin::kHeading),
         .index = 0,
         .bounds = {34, 3, 13, 1},
         .caption = "Menu Items",
         .backColor = Blue,
         .foreColor = Yellow},
        {.kind = &ui::Label::kind,
         .name = std::string(menuwin::kTitle),
         .bounds = {19, 1, 39, 1},
         .caption = "Label2",
         .backColor = Blue,
         .foreColor = BrightWhite,
         .align = Align::Centre},
        {.kind = &ui::Label::kind,
         .name = std::string(menuwin::kDate),
         .bounds = {67, 21, 6, 1},
         .caption = "Label2",
         .backColor = Blue,
         .foreColor = LightCyan,
         .align = Align::Centre,
         .autoSize = true},
        {.kind = &ui::Frame::kind,
         .name = std::string(menuwin::kHelpFrame),
         .bounds = {20, 0, 37, 20},
         .caption = "Help Keys",
         .backColor = Red,
         .foreColor = Blue},
        helpLabel(0, 1, 2, 29),
        helpLabel(1, 3, 2, 31),
        helpLabel(2, 5, 2, 31),
        helpLabel(3, 7, 2, 30),
        helpLabel(4, 9, 2, 33),
        helpLabel(5, 11, 2, 29),
        helpLabel(6, 13, 2, 29),
        helpLabel(8, 15, 2, 32),
        {.kind = &ui::Label::kind,
         .name = std::string(menuwin::kHelpLabel),
         .index = 7,
         .container = std::string(menuwin::kHelpFrame),
         .bounds = {15, 17, 7, 1},
         .caption = "ESC",
         .backColor = Red,
         .foreColor = BrightWhite,
         .align = Align::Centre},
    };
    return form;
}

} // namespace menu
