#pragma once

#include "ui/backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

// A back end without a terminal, for tests: a script of input that the event loop pulls as a
// person would type and click, a clock that moves only when the script waits, and the screen
// as the toolkit last presented it. Keys are queued by name (parseKeyName), text as UTF-8.
// When the script runs dry the back end reports that the input ended; a check step runs its
// function when the loop reaches it, with the screen as shown at that moment.
class HeadlessBackend : public Backend {
  public:
    // --- The script. Each call appends a step; an unknown key name throws
    // std::invalid_argument at once.
    void key(std::string_view name);
    void type(std::string_view utf8);
    void click(int x, int y);
    void doubleClick(int x, int y);
    void wheel(int x, int y, int notches); // notches > 0 scroll down
    void wait(Millis time);
    void check(std::function<void()> check);
    bool scriptEmpty() const { return script_.empty(); }

    // --- What the person sees.
    // A row of the screen as UTF-8, box characters and all (80 characters).
    std::string row(int y) const;
    // `width` cells of row y from column x, as UTF-8.
    std::string text(int x, int y, int width) const;
    std::uint8_t attributeAt(int x, int y) const;
    std::optional<Point> caret() const { return caret_; }
    const ScreenBuffer& screen() const { return screen_; }
    int bells() const { return bells_; }
    int presents() const { return presents_; }
    // The spans handed over by the latest present.
    const std::vector<Span>& lastChanges() const { return lastChanges_; }
    bool suspended() const { return suspended_; }
    // How many times the terminal outside was shown until a key.
    int outsideShows() const { return outsideShows_; }

    // --- Backend.
    void present(const ScreenBuffer& screen, std::span<const Span> changed,
                 std::optional<Point> caret) override;
    Event waitEvent(std::optional<Millis> deadline) override;
    Millis now() override { return now_; }
    void bell() override { ++bells_; }
    void suspend() override { suspended_ = true; }
    void resume() override { suspended_ = false; }
    // Takes the script's next key; mouse steps before it go unseen, as the terminal outside
    // reports none.
    void showOutsideUntilKey() override;

  private:
    struct Wait {
        Millis left;
    };
    using Step = std::variant<KeyEvent, MouseEvent, Wait, std::function<void()>>;

    std::deque<Step> script_;
    Millis now_{0};
    ScreenBuffer screen_;
    std::optional<Point> caret_;
    std::vector<Span> lastChanges_;
    int bells_ = 0;
    int presents_ = 0;
    bool suspended_ = false;
    int outsideShows_ = 0;
};

} // namespace ui
