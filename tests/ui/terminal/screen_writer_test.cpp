#include "support/virtual_terminal.h"
#include "text/cp850.h"
#include "ui/screen_diff.h"
#include "ui/terminal/screen_writer.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <regex>

namespace {

using ui::Cell;
using ui::Point;
using ui::ScreenBuffer;
using ui::terminal::Charset;
using ui::terminal::Palette;
using ui::terminal::ScreenWriter;
using ui::terminal::styleFor;
using ui::terminal::TerminalCapabilities;
using ui::terminal::VirtualTerminal;

// The character a terminal shows for each code page 850 byte.
using Shown = std::array<char32_t, 256>;

Shown asItIs() {
    Shown shown{};
    for (int byte = 0; byte < 256; ++byte)
        shown[std::size_t(byte)] = text::toUnicode(static_cast<std::uint8_t>(byte));
    return shown;
}

// In ASCII, what the glyph table picks, as a terminal with VT100 line drawing shows it.
Shown inAscii(const TerminalCapabilities& capabilities) {
    const auto glyphs = ui::terminal::glyphTable(Charset::Ascii, capabilities.alternateCharacters);
    Shown shown{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        VirtualTerminal scratch(1, 1);
        scratch.feed((glyphs[byte].alternate ? "\x1b(0" : "") + glyphs[byte].bytes);
        shown[byte] = scratch.at(0, 0).glyph;
    }
    return shown;
}

// Whether the model terminal shows the first `rows` rows of the screen: each glyph, in its
// colours (for a blank, the colour behind it), and nothing but blanks beside the screen.
::testing::AssertionResult shows(const VirtualTerminal& terminal, const ScreenBuffer& screen,
                                 Palette palette, int rows, const Shown& glyphs = asItIs()) {
    // The model terminal keeps a direct colour as 256 + its 0xRRGGBB value.
    const auto shownAs = [&](int colour) {
        return palette == Palette::PcDirect && colour >= 0 ? 256 + colour : colour;
    };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < terminal.columns(); ++x) {
            const VirtualTerminal::Cell& shown = terminal.at(x, y);
            if (x >= ui::kScreenWidth) {
                if (shown != VirtualTerminal::Cell{})
                    return ::testing::AssertionFailure()
                           << "beside the screen at " << x << "," << y;
                continue;
            }
            const Cell& cell = screen.at(x, y);
            const char32_t glyph = glyphs[cell.ch];
            auto style = styleFor(cell.attr, palette);
            style.foreground = shownAs(style.foreground);
            style.background = shownAs(style.background);
            const bool same =
                shown.glyph == glyph && shown.reverse == style.reverse &&
                (glyph == U' '
                     ? (style.reverse ? shown.foreground == style.foreground
                                      : shown.background == style.background)
                     : shown.foreground == style.foreground &&
                           shown.background == style.background && shown.bold == style.bold);
            if (!same)
                return ::testing::AssertionFailure()
                       << "cell " << x << "," << y << " shows U+" << std::hex
                       << std::uint32_t(shown.glyph) << " for U+" << std::uint32_t(glyph)
                       << std::dec << ", colours " << shown.foreground << "/" << shown.background
                       << " for " << style.foreground << "/" << style.background;
        }
    }
    return ::testing::AssertionSuccess();
}

// A fixed pseudo-random sequence, so that a failure comes back the same.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

  private:
    std::uint32_t state_;
};

// Screens made of what the program's screens hold: blanks, letters, box characters, arrows and
// the blank of byte 0 and 0xFF, in a few colours, in runs and rectangles.
void scribble(ScreenBuffer& screen, Random& random) {
    constexpr std::uint8_t kGlyphs[] = {' ', ' ', 'a', 'Q', 0xC4, 0xB3, 0xCD, 0x1E, 0x00, 0x82};
    constexpr std::uint8_t kAttributes[] = {0x07, 0x70, 0x1F, 0x17, 0x4E, 0x08, 0x80, 0x7F};
    const Cell cell{kGlyphs[random.below(10)], kAttributes[random.below(8)]};
    const int x = random.below(ui::kScreenWidth), y = random.below(ui::kScreenHeight);
    const int width = 1 + random.below(random.below(4) == 0 ? ui::kScreenWidth - x : 6);
    const int height = 1 + random.below(random.below(4) == 0 ? ui::kScreenHeight - y : 2);
    for (int row = y; row < std::min(y + height, ui::kScreenHeight); ++row)
        for (int column = x; column < std::min(x + width, ui::kScreenWidth); ++column)
            screen.at(column, row) =
                random.below(3) == 0 ? Cell{kGlyphs[random.below(10)], cell.attr} : cell;
}

struct TerminalCase {
    const char* type;
    int columns, rows;
    Charset charset = Charset::Utf8;
    std::optional<Palette> palette = std::nullopt; // none: as the terminal's colours give it
};

void PrintTo(const TerminalCase& c, std::ostream* out) {
    *out << c.type << " " << c.columns << "x" << c.rows
         << (c.charset == Charset::Ascii ? " ascii" : "")
         << (c.palette ? " palette " + std::to_string(static_cast<int>(*c.palette)) : "");
}

class ScreenWriterOn : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(ScreenWriterOn, EveryUpdateLeavesTheTerminalShowingTheScreen) {
    const TerminalCase& c = GetParam();
    const auto capabilities = TerminalCapabilities::of(c.type);
    const int rows = std::min(c.rows, ui::kScreenHeight);
    const Shown glyphs = c.charset == Charset::Utf8 ? asItIs() : inAscii(capabilities);
    // In ASCII, every byte sent is ASCII.
    const auto fitsCharset = [&](const std::string& sent) {
        return c.charset == Charset::Utf8 ||
               std::none_of(sent.begin(), sent.end(), [](char b) { return b & 0x80; });
    };
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        Random random(seed);
        VirtualTerminal terminal(c.columns, c.rows);
        ScreenWriter writer(capabilities, c.columns, c.rows, c.charset, c.palette);
        ScreenBuffer screen;
        for (int i = 0; i < 20; ++i)
            scribble(screen, random);
        const std::string first = writer.redraw(screen, std::nullopt, rows);
        ASSERT_TRUE(fitsCharset(first));
        terminal.feed(first);
        ASSERT_TRUE(shows(terminal, screen, writer.palette(), rows, glyphs)) << "redraw";
        for (int update = 0; update < 150; ++update) {
            ScreenBuffer next = screen;
            for (int changes = 1 + random.below(4); changes > 0; --changes)
                scribble(next, random);
            const std::optional<Point> caret =
                random.below(3) == 0 ? std::optional(Point{random.below(80), random.below(rows)})
                                     : std::nullopt;
            const std::string sent =
                writer.update(next, ui::changedSpans(screen, next), caret, rows);
            ASSERT_TRUE(fitsCharset(sent)) << "update " << update;
            terminal.feed(sent);
            screen = next;
            ASSERT_TRUE(shows(terminal, screen, writer.palette(), rows, glyphs))
                << "seed " << seed << ", update " << update;
            if (!capabilities.hideCursor.empty()) {
                ASSERT_EQ(terminal.cursorShown(), caret.has_value()) << "update " << update;
            }
            if (caret) {
                ASSERT_EQ(terminal.cursor().x, caret->x) << "update " << update;
                ASSERT_EQ(terminal.cursor().y, caret->y) << "update " << update;
            }
        }
    }
}

// Terminals with and without colours (256, 16 as the 8 and bold, none), with and without
// erasing in the current background, with and without the characters' erase, sizes with
// more room than the screen and less, and in ASCII with the line drawing of each kind of
// alternate set (chosen by designation, by a shift, with an attribute reset that leaves it).
INSTANTIATE_TEST_SUITE_P(
    Terminals, ScreenWriterOn,
    ::testing::Values(TerminalCase{"xterm-256color", 80, 25},
                      TerminalCase{"xterm-256color", 100, 30},
                      TerminalCase{"xterm-256color", 80, 24}, TerminalCase{"xterm", 80, 25},
                      TerminalCase{"linux", 80, 25}, TerminalCase{"tmux-256color", 80, 25},
                      TerminalCase{"vt100", 80, 25},
                      TerminalCase{"xterm-256color", 80, 25, Charset::Ascii},
                      TerminalCase{"linux", 80, 25, Charset::Ascii},
                      TerminalCase{"tmux-256color", 80, 25, Charset::Ascii},
                      TerminalCase{"vt100", 80, 25, Charset::Ascii},
                      TerminalCase{"xterm-256color", 80, 25, Charset::Utf8, Palette::PcDirect},
                      TerminalCase{"xterm-256color", 80, 25, Charset::Utf8, Palette::Sixteen},
                      TerminalCase{"xterm-256color", 80, 25, Charset::Utf8, Palette::None}),
    [](const auto& info) {
        std::string name =
            std::string(info.param.type) + "_" + std::to_string(info.param.columns) + "x" +
            std::to_string(info.param.rows) +
            (info.param.charset == Charset::Ascii ? "_ascii" : "") +
            (info.param.palette ? "_palette" + std::to_string(static_cast<int>(*info.param.palette))
                                : "");
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The main window's list: rows of descriptions on black, the selected one on grey.
ScreenBuffer listWithSelection(int selected) {
    ScreenBuffer screen;
    for (int row = 2; row < 20; ++row) {
        const std::string item =
            " Entry " + std::string(static_cast<std::size_t>(row % 7 * 3), 'x');
        for (int x = 10; x < 41; ++x) {
            const std::size_t i = static_cast<std::size_t>(x - 10);
            screen.at(x, row) = {static_cast<std::uint8_t>(i < item.size() ? item[i] : ' '),
                                 row == selected ? std::uint8_t{0x70} : std::uint8_t{0x07}};
        }
    }
    return screen;
}

int attributeChangesIn(const std::string& bytes) {
    static const std::regex sgr("\x1b\\[[0-9;]*m");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), sgr),
                                          std::sregex_iterator()));
}

TEST(ScreenWriter, AnArrowKeyInAListChangesTheAttributesOnceAndResetsNothing) {
    const auto capabilities = TerminalCapabilities::of("xterm-256color");
    ScreenWriter writer(capabilities, 80, 25);
    VirtualTerminal terminal(80, 25);
    ScreenBuffer screen = listWithSelection(2);
    terminal.feed(writer.redraw(screen, std::nullopt, 25));
    for (int selected = 3; selected < 19; ++selected) {
        const ScreenBuffer next = listWithSelection(selected);
        const std::string sent =
            writer.update(next, ui::changedSpans(screen, next), std::nullopt, 25);
        terminal.feed(sent);
        screen = next;
        ASSERT_TRUE(shows(terminal, screen, writer.palette(), 25));
        EXPECT_EQ(attributeChangesIn(sent), 1) << "selection on " << selected;
        EXPECT_EQ(sent.find(capabilities.resetAttributes), std::string::npos);
    }
    EXPECT_EQ(writer.update(screen, {}, std::nullopt, 25), "");
}

TEST(ScreenWriter, TheMenuBarsAccessLetterComesInEachTerminalsChoiceOfColours) {
    // Bright white on light grey, as the terminal is told and shows it.
    ScreenBuffer screen;
    screen.at(3, 1) = {'M', ui::attribute(ui::LightGrey, ui::BrightWhite)};
    struct Case {
        const char* type;
        std::optional<Palette> palette; // none: as the terminal's colours give it
        const char* sgr;
        int foreground, background; // as the model terminal keeps them
    };
    const Case cases[] = {
        {"xterm-256color", std::nullopt, "38;5;231", 231, 248},
        {"tmux-256color", std::nullopt, "48;5;248", 231, 248},
        {"xterm-256color", Palette::PcDirect, "38;2;255;255;255;48;2;170;170;170", 256 + 0xFFFFFF,
         256 + 0xAAAAAA},
        {"xterm-256color", Palette::Sixteen, "97", 15, COLOR_WHITE},
        {"xterm", std::nullopt, "47", COLOR_BLACK, COLOR_WHITE}, // and bold
        {"linux", std::nullopt, "47", COLOR_BLACK, COLOR_WHITE},
    };
    for (const Case& c : cases) {
        ScreenWriter writer(TerminalCapabilities::of(c.type), 80, 25, Charset::Utf8, c.palette);
        const std::string sent = writer.redraw(screen, std::nullopt, 25);
        EXPECT_NE(sent.find(c.sgr), std::string::npos)
            << c.type << ": " << testing::PrintToString(sent);
        VirtualTerminal terminal(80, 25);
        terminal.feed(sent);
        EXPECT_EQ(terminal.at(3, 1).foreground, c.foreground) << c.type;
        EXPECT_EQ(terminal.at(3, 1).background, c.background) << c.type;
    }
}

TEST(ScreenWriter, RunsOfBlanksAreErasedWhereTheTerminalErasesInTheBackground) {
    ScreenBuffer blue;
    for (int x = 0; x < 60; ++x)
        blue.at(x, 5) = {' ', 0x17};
    blue.at(60, 5) = {'!', 0x17};
    const ui::Span row[] = {{5, 0, 60}};
    for (const auto& [type, erases] :
         {std::pair{"xterm-256color", true}, {"tmux-256color", false}}) {
        const auto capabilities = TerminalCapabilities::of(type);
        ScreenWriter writer(capabilities, 80, 25);
        VirtualTerminal terminal(80, 25);
        terminal.feed(writer.redraw(ScreenBuffer{}, std::nullopt, 25));
        const std::string sent = writer.update(blue, row, std::nullopt, 25);
        terminal.feed(sent);
        EXPECT_TRUE(shows(terminal, blue, writer.palette(), 25)) << type;
        // Sixty spaces, or an erase and a move past it.
        if (erases) {
            EXPECT_LE(sent.size(), 30u) << type;
        } else {
            EXPECT_GE(sent.size(), 60u) << type;
        }
    }
}

} // namespace
