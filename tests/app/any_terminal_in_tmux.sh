#!/usr/bin/env bash
# The menu draws the same on any terminal: with TERM=linux as on tmux's own type, and with
# LANG=C in ASCII with the terminal's line drawing (double lines as single ones, an accented
# letter as its plain one). F1 opens the help panel, and ESCDELAY lets Esc then a digit
# change menus as Alt with the digit does.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
{
    record "" 1 "Tools" "" "" "" ""
    record "$(printf 'Caf\202')" 1 "Tools" "true" "C" "\\" "" # é in code page 850
    record "Other" 1 "Tools" "true" "C" "\\" ""
    record "Pinball" 2 "Games" "true" "C" "\\" ""
} >"$DRIVE/MENU/MNUCNF.DAT"

run_menu() {
    tmux_run "clear; cd '$DRIVE/MENU' && $1 QUORV_DRIVES='C=$DRIVE' '$quorv'; echo \"exit=\$?\""
    tmux_wait_for "Menu Items"
}

leave_menu() {
    tmux_keys F10 Enter
    tmux_wait_for "Change Menu"
    tmux_keys x
    tmux_wait_for "exit=0"
}

# The screen as text, each row without its trailing blanks.
screen_text() {
    tmux_capture | sed 's/ *$//'
}

# The same, with the cells drawn from the alternate character set (between Shift Out and
# Shift In in a capture with escapes) shown as the characters tmux draws for them.
screen_text_with_line_drawing() {
    tmux_capture -e | perl -CO -0777 -pe '
        BEGIN {
            %drawn = (q => "\x{2500}", x => "\x{2502}", l => "\x{250C}", k => "\x{2510}",
                      m => "\x{2514}", j => "\x{2518}", "." => "\x{2193}");
        }
        s/\e\[[0-9;]*m//g;
        s{\x0e([^\x0f]*)\x0f?}{join "", map { $drawn{$_} // $_ } split //, $1}ge;
        s/ +$//mg;'
}

tmux_start
command -v perl >/dev/null || tmux_fail "perl is needed to read the line drawing back"

run_menu ""
tmux_wait_for "│ Café"
reference=$(screen_text)
tmux_keys F1
tmux_wait_for "Help Keys"
tmux_keys Escape
tmux_wait_for "│ Café"
leave_menu

# Another terminal type: the same text, the title still on red.
run_menu "TERM=linux"
tmux_wait_for "│ Café"
[ "$(screen_text)" = "$reference" ] ||
    tmux_fail "TERM=linux draws otherwise:"$'\n'"$(diff <(echo "$reference") <(screen_text))"
tmux_capture -e | grep -qE $'\e\\[41m +(\e\\[[0-9;]*m)*TOOLS' || tmux_fail "the title is not on red"
leave_menu

# A locale that is not UTF-8: nothing but ASCII is sent, and the lines come from the terminal's
# alternate character set.
run_menu "LC_ALL= LC_CTYPE= LANG=C"
tmux_wait_for "x Cafe" # a plain capture shows the line drawing by its letters
if tmux_capture | LC_ALL=C grep -q '[^ -~]'; then
    tmux_fail "bytes beyond ASCII reached the terminal"
fi
expected=$(echo "$reference" | sed 's/═/─/g; s/║/│/g; s/╔/┌/g; s/╗/┐/g; s/╚/└/g; s/╝/┘/g;
                                     s/■/#/g; s/▼/↓/g; s/↕/|/g; s/é/e/g')
[ "$(screen_text_with_line_drawing)" = "$expected" ] ||
    tmux_fail "LANG=C draws otherwise:"$'\n'"$(diff <(echo "$expected") <(screen_text_with_line_drawing))"
leave_menu

# Esc then a digit: Alt with the digit within ESCDELAY, two keys after the default 25 ms.
run_menu ""
tmux_keys Escape
sleep 0.3
tmux_keys 2
sleep 0.3
tmux_shows "TOOLS" || tmux_fail "Esc then 2 changed menus without ESCDELAY"
leave_menu
run_menu "ESCDELAY=5000"
tmux_keys Escape
sleep 0.3
tmux_keys 2
tmux_wait_for "GAMES"
leave_menu
echo "ok"
