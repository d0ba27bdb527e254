#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace ui::terminal {

// What a terminal type can do, read once from its terminfo entry: the strings that move the
// cursor, erase, and set colours and modes. A string the terminal lacks is empty; the
// functions with parameters fill them in (and give "" for a missing one).
struct TerminalCapabilities {
    // Throws std::runtime_error with a message for the user when the terminal type is unknown
    // or cannot place the cursor.
    static TerminalCapabilities of(const std::string& terminalType);

    const std::string& cursorTo(int row, int column) const;
    const std::string& toColumn(int column) const;
    const std::string& toRow(int row) const;
    const std::string& right(int n) const;
    const std::string& left(int n) const;
    const std::string& up(int n) const;
    const std::string& down(int n) const;
    const std::string& eraseCharacters(int n) const; // from the cursor on, which stays
    const std::string& foreground(int colour) const;
    const std::string& background(int colour) const;

    int colours = 0;
    bool directColour = false;          // colours are 0xRRGGBB values (terminfo's RGB)
    bool backgroundColourErase = false; // erasing fills with the current background
    bool autoMargin = false;            // writing the last column wraps...
    bool wrapsLate = false;             // ...only when the next character comes
    std::string carriageReturn, lineDown, lineUp, charLeft;
    std::string eraseToEndOfLine, clearScreen;
    std::string resetAttributes, boldOn, reverseOn;
    std::string hideCursor, showCursor;
    std::string keypadLocal;
    std::string enterScreen, leaveScreen; // the program's own screen, and the shell's back
    // The alternate character set: made ready, chosen, left; and what it has (acsc).
    std::string enableAlternate, enterAlternate, exitAlternate;
    std::string alternateCharacters;
    std::string bellSound;

    // The colour strings made to take 0xRRGGBB values, in the form every terminal with direct
    // colour takes (ISO 8613-6, CSI 38;2;R;G;B m), whatever form the entry has or lacks.
    void useDirectColour();

    // The raw strings with parameters, as terminfo has them.
    std::string cursorAddress, columnAddress, rowAddress, parmRight, parmLeft, parmUp, parmDown,
        eraseChars, setForeground, setBackground;

  private:
    // Filling a string in is slow next to drawing a cell, and a screen asks for the same few
    // moves and colours over and over: each is filled in once.
    const std::string& filledIn(int which, const std::string& capability, int first,
                                int second = 0) const;
    mutable std::unordered_map<std::uint64_t, std::string> filled_;
};

} // namespace ui::terminal
