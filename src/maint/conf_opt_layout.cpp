#include "maint/conf_opt_layout.h"

#include "ui/label.h"
#include "ui/text_box.h"

#include <string>

namespace maint {

// The layout is a table of the toolkit's types.
using namespace ui;

namespace {

ControlLayout fieldLabel(std::string name, int index, int row, int column, int width,
                         std::string caption) {
    return {.kind = &ui::Label::kind,
            .name = std::move(name),
            .index = index,
            .bounds = {column, row, width, 1},
            .caption = std::move(caption)};
}

// The stored widths are wider than the record fields; the form's load sets the real ones.
ControlLayout field(int index, int row, int column, int storedWidth, std::string text) {
    return {.kind = &ui::TextBox::kind,
            .name = "OptText",
            .index = index,
            .bounds = {column, row, storedWidth, 1},
            .caption = std::move(text)};
}

} // namespace

FormLayout confOptLayout() {
    FormLayout form{.name = "ConfOpt",
                    .module = "OPTIONS",
                    .caption = "Menu Maintenance",
                    .bounds = {4, 3, 72, 14},
                    .border = BorderStyle::Sizable,
                    .controlBox = true,
                    .backColor = LightGrey,
                    .foreColor = Black};
    form.menuBar = {
        {.name = "MainMnu",
         .caption = "File",
         .items = {{.name = "AddMnu", .caption = "&Add", .enabled = false},
                   {.name = "UpdMnu", .caption = "Up&date", .enabled = false},
                   {.name = "DelUpd", .caption = "&Delete", .enabled = false},
                   {.name = "Dummy", .caption = "-"},
                   {.name = "ExitMnu", .caption = "E&xit"}}},
    };
    form.controls = {
        fieldLabel("Label2", 0, 1, 5, 13, "Description:"),
        fieldLabel("Label3", 0, 3, 3, 15, "Window Number:"),
        fieldLabel("Label1", 0, 3, 29, 6, "Desc:"),
        fieldLabel("Label4", 0, 5, 4, 14, "Program Name:"),
        fieldLabel("Label5", 0, 7, 11, 7, "Drive:"),
        fieldLabel("Label6", 0, 7, 29, 6, "Path:"),
        fieldLabel("Label7", 0, 9, 6, 12, "Parameters:"),
        field(0, 1, 18, 32, " "),
        field(1, 3, 18, 3, " "),
        field(2, 3, 36, 27, ""),
        field(3, 5, 18, 14, " "),
        field(4, 7, 18, 3, " "),
        field(5, 7, 35, 32, " "),
        field(6, 9, 18, 22, " "),
    };
    return form;
}

} // namespace maint
