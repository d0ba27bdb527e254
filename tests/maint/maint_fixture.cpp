#include "maint_fixture.h"

#include "maint/conf_opt_layout.h"
#include "ui/menu_item.h"

#include <array>
#include <stdexcept>

namespace maint::testing {
namespace {
// The fields' places in the window's client area, which starts at screen cell (5, 5).
constexpr std::array<ui::Point, 7> kFieldPlaces = {
    {{18, 1}, {18, 3}, {36, 3}, {18, 5}, {18, 7}, {35, 7}, {18, 9}}};
constexpr std::array<std::string_view, 5> kFileMenu = {"AddMnu", "UpdMnu", "DelUpd", "Dummy",
                                                       "ExitMnu"};
} // namespace

ui::Point fieldCell(int index) {
    const ui::Point place = kFieldPlaces.at(static_cast<std::size_t>(index));
    return {5 + place.x, 5 + place.y};
}

MaintScreen::MaintScreen() {
    toolkit.defineForm(confOptLayout());
    maintenance.install();
}

std::string MaintScreen::fields() {
    std::string texts;
    for (int i = 0; i < 7; ++i)
        texts += field(i);
    return texts;
}

std::string MaintScreen::commands() {
    constexpr std::array<std::pair<std::string_view, char>, 3> kCommands = {
        {{"AddMnu", 'A'}, {"UpdMnu", 'U'}, {"DelUpd", 'D'}}};
    std::string letters;
    for (const auto& [name, letter] : kCommands)
        letters += confOpt().menuItem(name).enabled() ? letter : '-';
    return letters;
}

void MaintScreen::choose(std::string_view item) {
    // The drop-down opens with its first enabled command highlighted.
    screen.key("F10");
    screen.key("Enter");
    bool first = true;
    for (std::string_view name : kFileMenu) {
        const ui::MenuItem& command = confOpt().menuItem(name);
        if (!command.enabled() || command.separator())
            continue;
        if (!first)
            screen.key("Down");
        first = false;
        if (name == item) {
            screen.key("Enter");
            return;
        }
    }
    throw std::invalid_argument("not enabled: " + std::string(item));
}

void MaintScreen::onLine(std::string_view description, std::string_view key) {
    screen.key("Home");
    for (int i = 0; i < list().itemCount(); ++i) {
        if (list().item(i).substr(1, description.size()) == description) {
            for (int down = 0; down < i; ++down)
                screen.key("Down");
            screen.key(key);
            return;
        }
    }
    throw std::invalid_argument("no line " + std::string(description));
}

void MaintScreen::maintenanceCommand() {
    // The first title, "Menu   ", and its first command.
    screen.key("F10");
    screen.key("Enter");
    screen.key("Enter");
}

std::string MaintScreen::record(int n) {
    return menuFile().substr(static_cast<std::size_t>(n - 1) * 150, 150);
}

const FieldTexts kHammer = {"Hammer", "2", "Tools", "HAMMER", "C", "\\TOOLS", "-v"};

std::string hammerEntry(std::string_view window) {
    return RecordBytes{"Hammer", std::string(window), "Tools", "HAMMER", "C", "\\TOOLS", "-v", ""}
        .bytes();
}

void typeFields(MaintScreen& m, const FieldTexts& texts) {
    const auto typeOrClear = [&](const std::string& text) {
        if (text.empty())
            m.screen.key("Del"); // the field's text is selected when the focus comes
        else
            m.screen.type(text);
    };
    typeOrClear(texts[0]);
    m.screen.key("Tab");
    for (std::size_t i = 2; i < texts.size(); ++i) {
        m.screen.key("Tab");
        typeOrClear(texts[i]);
    }
    for (std::size_t i = texts.size() - 1; i > 1; --i)
        m.screen.key("Shift+Tab");
    typeOrClear(texts[1]);
}

void add(MaintScreen& m, const FieldTexts& texts) {
    m.maintenanceCommand();
    typeFields(m, texts);
    m.start();
    m.choose("AddMnu");
}

std::string numberedEntries(int count) {
    std::string file = header('1', "Tools");
    for (int r = 2; r < 2 + count; ++r) {
        file += entry((r < 10 ? "Entry 0" : "Entry ") + std::to_string(r), '1');
    }
    return file;
}

} // namespace maint::testing
