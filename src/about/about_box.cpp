#include "about/about_box.h"

#include "about/abtmenu_layout.h"
#include "menu/names/menuwin_names.h"
#include "ui/label.h"

#include <string_view>

namespace about {
namespace {

constexpr std::string_view kFormName = "Abtmenu";

// Whichever of the two texts the line does not show; the rights notice is told by its start.
void alternate(ui::Label& line) {
    if (line.caption().starts_with("Copy")) {
        line.setForeColor(ui::Red);
        line.setCaption(kAuthorCredit);
    } else {
        line.setForeColor(ui::Black);
        line.setCaption(kRightsNotice);
    }
}

} // namespace

AboutBox::AboutBox(ui::Toolkit& toolkit) : toolkit_(toolkit) {}

void AboutBox::install() {
    toolkit_.addBinder(menu::menuwin::kForm, [this](ui::Form& window) {
        window.onClick(menu::menuwin::kAboutCommand, [this](int) { open(); });
    });
    toolkit_.addBinder(kFormName, [this](ui::Form& form) { bind(form); });
}

void AboutBox::open() {
    toolkit_.form(kFormName).showModal();
}

void AboutBox::bind(ui::Form& form) {
    form.onLoad([&form] { form.setCaption("About Quorvanta Ver. 1.0"); });
    form.onTimer("Timer1", [&form](int) { alternate(form.control<ui::Label>("Label2", 3)); });
    form.onClick("OkButton", [&form](int) { form.unload(); });
}

} // namespace about
