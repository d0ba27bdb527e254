#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ui::terminal {

// A pseudo terminal of a chosen size, for running the terminal back end where no one sits at
// a keyboard: the back end takes slave() as its terminal; tests and benchmarks type into the
// master side and read (and count) every byte the back end sends.
class PseudoTerminal {
  public:
    PseudoTerminal(int columns, int rows);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int slave() const { return slave_; }

    // As if typed at the keyboard.
    void type(std::string_view bytes);
    // Every byte sent to the terminal since the last call, waiting up to `quiet` for more
    // after the last one. Drain after each burst of output: the pseudo terminal holds only so
    // much before the sender blocks.
    std::string drain(std::chrono::milliseconds quiet = std::chrono::milliseconds{50});
    // Sets the size the slave side reports (the resizing program still needs its SIGWINCH).
    void resize(int columns, int rows);
    // The terminal hangs up: the slave side's input ends.
    void hangUp();

  private:
    int master_ = -1;
    int slave_ = -1;
};

} // namespace ui::terminal
