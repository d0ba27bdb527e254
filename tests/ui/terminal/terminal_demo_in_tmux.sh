#!/usr/bin/env bash
# The terminal back end in a real terminal: tmux runs terminal_demo, which echoes every event
# it decodes; the screen shows what the back end drew and understood.
# Usage: terminal_demo_in_tmux.sh path/to/terminal_demo
set -u
demo=$1
. "$(dirname "$0")/../../tmux/lib.sh"

tmux_require
tmux_start
tmux_run "$demo"
tmux_wait_for "Quorvanta terminal demo"

# Box characters and code page 850 letters come out as their Unicode characters.
tmux_capture | grep -qF "╔══" || tmux_fail "no double frame"
tmux_capture | grep -qF "┌──┬──┐  ░▒▓█  Café ☺♥" || tmux_fail "box and glyph characters wrong"
# Colours: on 256 colours the PC's own, red #AA0000 as entry 124 and blue #0000AA as 19.
colours=$(tmux_capture -e | head -1)
case "$colours" in
*"48;5;124m"*) ;;
*) tmux_fail "the title is not on the PC's red: $colours" ;;
esac
tmux_capture -e | sed -n 5p | grep -q "48;5;19m" || tmux_fail "no PC blue in the colour row"

[ "$(tmux_format '#{cursor_flag}')" = 0 ] || tmux_fail "a caret shows before any was asked for"
tmux_keys M-h
tmux_wait_for "key=72 shift=4 typed=0"
caret=$(tmux_format '#{cursor_flag} #{cursor_x},#{cursor_y}')
[ "$caret" = "1 26,7" ] || tmux_fail "the caret is not after the echo: $caret"
tmux_keys F10
tmux_wait_for "key=121 shift=0 typed=0"
tmux_keys PPage
tmux_wait_for "key=33 shift=0 typed=0"
tmux_literal '!'
tmux_wait_for "key=33 shift=0 typed=1"
tmux_keys Escape
tmux_wait_for "key=27 shift=0 typed=0"
tmux_keys C-Home
tmux_wait_for "key=36 shift=2 typed=0"
tmux_literal $'\e[<0;10;5M'
tmux_wait_for "mouse=press x=9 y=4 button=1"
tmux_literal $'\e[M #&'
tmux_wait_for "mouse=press x=2 y=5 button=1"

# Too small: the note; enlarged again: the screen as it was.
tmux_resize 60 20
tmux_wait_for "Quorvanta needs 80 x 24 (now 60 x 20)"
tmux_resize 80 24
tmux_wait_for "Quorvanta terminal demo"
tmux_wait_for "mouse=press x=9 y=4 button=1"
[ "$(tmux_capture | wc -l)" -eq 24 ] || tmux_fail "not 24 rows"
tmux_resize 80 25

# The end gives the shell back: prompt, no mouse reporting, the main screen.
tmux_keys C-q
tmux_wait_gone "Quorvanta terminal demo"
tmux_wait_for "$TMUX_PROMPT"
modes=$(tmux_format '#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}')
[ "$modes" = 000 ] || tmux_fail "terminal modes left on (mouse, sgr, alternate screen): $modes"
tmux_run "stty -a | tr ' ' '\\n' | grep -xE -- '-?(icanon|echo)' | tr '\\n' ' '; echo"
tmux_wait_for "icanon echo"
# The terminal's own palette when asked for: PC red as the terminal's red (41); and no colour
# at all under NO_COLOR, the bright frame and title in bold alone.
first_row_with() {
    tmux_run "clear; $1 $demo"
    tmux_wait_for "Quorvanta terminal demo"
    tmux_capture -e | head -1
    tmux_keys C-q
    tmux_wait_gone "Quorvanta terminal demo"
}
case "$(first_row_with QUORV_PALETTE=terminal)" in
*"41m"*) ;;
*) tmux_fail "QUORV_PALETTE=terminal: the title is not on the terminal's red" ;;
esac
row=$(first_row_with NO_COLOR=1)
case "$row" in
*"[3"[0-9]"m"* | *"[4"[0-9]"m"* | *"38;"* | *"48;"*) tmux_fail "NO_COLOR: colours sent: $row" ;;
*"[1m"*) ;;
*) tmux_fail "NO_COLOR: the frame is not bold: $row" ;;
esac
echo "terminal demo in tmux: all checks passed"
