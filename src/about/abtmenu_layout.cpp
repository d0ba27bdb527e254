#include "about/abtmenu_layout.h"

#include "ui/command_button.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/timer.h"

#include <string>

namespace about {

// The layout is a table of the toolkit's types.
using namespace ui;

namespace {

ControlLayout label(std::string name, int index, std::string container, Rect bounds,
                    std::string caption) {
    return {.kind = &ui::Label::kind,
            .name = std::move(name),
            .index = index,
            .container = std::move(container),
            .bounds = bounds,
            .caption = std::move(caption),
            .align = Align::Centre};
}

} // namespace

FormLayout abtmenuLayout() {
    FormLayout form{.name = "Abtmenu",
                    .module = "ABTMENU",
                    .caption = "About Quorvanta",
                    .bounds = {9, 3, 64, 18},
                    .border = BorderStyle::Single,
                    .controlBox = true,
                    .backColor = LightGrey,
                    .foreColor = Black};
    ControlLayout company = label("Label1", 0, "Frame1", {14, 0, 28, 3}, "Quorvanta Software");
    company.boxed = true;
    ControlLayout telephone =
        label("Label2", 2, "Frame2", {5, 3, 36, 1}, "Support line (555) 010-4477");
    telephone.backColor = Blue;
    telephone.foreColor = Yellow;
    form.controls = {
        {.kind = &ui::Frame::kind, .name = "Frame1", .bounds = {2, 0, 57, 13}},
        company,
        label("Label1", 1, "Frame1", {0, 0, 4, 1}, "o"),
        label("Label1", 2, "Frame1", {0, 10, 4, 1}, "o"),
        label("Label1", 3, "Frame1", {52, 0, 3, 1}, "o"),
        label("Label1", 4, "Frame1", {52, 10, 3, 1}, "o"),
        {.kind = &ui::Frame::kind,
         .name = "Frame2",
         .container = "Frame1",
         .bounds = {3, 3, 49, 8}},
        label("Label2", 0, "Frame2", {2, 0, 44, 1}, "Menus that keep your programs at hand"),
        label("Label2", 1, "Frame2", {2, 1, 44, 1}, "Set-up, training and support by telephone"),
        telephone,
        label("Label2", 3, "Frame2", {2, 5, 44, 1}, std::string(kRightsNotice)),
        {.kind = &ui::CommandButton::kind,
         .name = "OkButton",
         .bounds = {24, 13, 12, 3},
         .caption = "OK"},
        {.kind = &ui::Timer::kind, .name = "Timer1", .interval = 7500},
    };
    return form;
}

} // namespace about
