#include "bootedit/edit_layout.h"

#include "ui/text_area.h"

namespace bootedit {

// The layout is a table of the toolkit's types.
using namespace ui;

FormLayout editLayout() {
    FormLayout form{.name = "Edit",
                    .module = "EDIT",
                    .caption = "Edit",
                    .bounds = {1, 1, 79, 23},
                    .border = BorderStyle::Sizable,
                    .controlBox = true,
                    .backColor = Cyan,
                    .foreColor = Black};
    form.menuBar = {
        {.name = "EditFileMnu",
         .caption = "File",
         .items = {{.name = "EditUpdMnu", .caption = "&Update"},
                   {.name = "EditSepBar1", .caption = "-"},
                   {.name = "EditExitMnu", .caption = "E&xit"}}},
    };
    form.controls = {
        {.kind = &ui::TextArea::kind,
         .name = "Text1",
         .bounds = {1, 1, 74, 18},
         .backColor = Black,
         .foreColor = LightGreen,
         .boxed = true,
         .maxLength = kLongestText},
    };
    return form;
}

} // namespace bootedit
