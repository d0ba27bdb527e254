#include "menu/list_find.h"

#include "menu/entry_search.h"
#include "menu/main_menu.h"
#include "menu/names/menuwin_names.h"
#include "ui/list_box.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace menu {
namespace {

using menuwin::kForm;
using menuwin::kList;
constexpr int kF7 = ui::key::F1 + 6;

bool isKey(const ui::KeyArgs& key, int code, int shift) {
    return !key.typed && key.code == code && key.shift == shift;
}

} // namespace

ListFind::ListFind(ui::Toolkit& toolkit) : toolkit_(toolkit) {}

void ListFind::install() {
    toolkit_.addBinder(kForm, [this](ui::Form& form) { bind(form); });
}

void ListFind::bind(ui::Form& form) {
    form.onPaint([this] { paint(); });
    onListKeys(toolkit_, form, [this](ui::KeyArgs& key) { listKey(key); });
}

void ListFind::listKey(ui::KeyArgs& key) {
    using ui::shift::Ctrl;
    using ui::shift::None;
    using ui::shift::Shift;
    if (isKey(key, 'F', Ctrl) || isKey(key, kF7, None))
        find(true);
    else if (isKey(key, 'G', Ctrl) || isKey(key, kF7, Shift))
        find(text_.empty());
    else
        return;
    key.consumed = true;
}

void ListFind::find(bool ask) {
    ui::ListBox& list = toolkit_.form(kForm).control<ui::ListBox>(kList);
    const int selected = list.selectedIndex();
    int from = selected + 1;
    if (ask) {
        std::string answer = toolkit_.inputBox("Find:");
        kept_ = selected;
        if (answer.empty())
            return;
        text_ = std::move(answer);
        from = std::max(selected, 0);
    }
    if (const auto found = findEntry(list, text_, from)) {
        list.setSelectedIndex(*found);
        if (ask)
            kept_ = *found;
        return;
    }
    toolkit_.messageBox("   Not found   ");
    kept_ = selected;
}

void ListFind::paint() {
    if (kept_)
        toolkit_.form(kForm).control<ui::ListBox>(kList).setSelectedIndex(
            *std::exchange(kept_, std::nullopt));
}

} // namespace menu
