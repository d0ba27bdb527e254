#pragma once

#include "ui/event.h"
#include "ui/menu_bar_palette.h"
#include "ui/screen.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

class MenuItem;

// Whether a command can be highlighted and chosen: visible, enabled, and not a separator.
bool selectable(const MenuItem& item);

// The open drop-downs of a menu: the first holds the commands under a title (or those of a
// control box), each further one the sub-menu of the highlighted command of the one before.
// Keys and presses act on them; what the menu that owns them must do next comes back as a
// Step. Commands that cannot be chosen (separators, disabled or hidden ones) are never
// highlighted: the arrows pass over them and their access keys do nothing.
class MenuDropDowns {
  public:
    enum class Step {
        Taken,    // handled; the drop-downs stay open
        Chosen,   // a command was chosen (`chosen`); the owner closes the menu
        Closed,   // Esc on the first drop-down: it is closed
        Previous, // Left on the first drop-down: the owner moves to the title before
        Next,     // Right on a command without a sub-menu: the owner moves to the next title
        Outside,  // a press outside every drop-down
    };
    struct Result {
        Step step = Step::Taken;
        MenuItem* chosen = nullptr;
    };

    // Opens the drop-down of `items` with its top-left corner at `corner` (moved in where it
    // would leave the screen), its first command that can be chosen highlighted.
    void open(const std::vector<MenuItem*>& items, Point corner);
    void close() { levels_.clear(); }
    bool isOpen() const { return !levels_.empty(); }
    int depth() const { return static_cast<int>(levels_.size()); }

    Result key(const KeyEvent& key);
    Result press(Point cell);
    void draw(Canvas& screen, const MenuPalette& palette) const;

  private:
    struct Level {
        const std::vector<MenuItem*>* items;
        Rect rect;     // on the screen, border included
        int highlight; // into *items; -1 when nothing can be chosen
    };
    Result choose(int item);
    Result accessKey(std::uint8_t letter);
    void moveHighlight(int direction);
    void drawLevel(Canvas& screen, const Level& level, const MenuPalette& palette) const;

    std::vector<Level> levels_;
};

} // namespace ui
