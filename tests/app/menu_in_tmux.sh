#!/usr/bin/env bash
# The menu comes up with its list, Alt+2 changes menus, F10 reaches Exit, and the terminal is
# left as the shell had it.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
{
    record "" 1 "Everyday tools" "" "" "" ""
    record "Calendar" 1 "Everyday tools" "cal" "C" "\\" ""
    record "Pinball" 2 "Games" "pinball" "C" "\\" ""
    record "Archive" 1 "Everyday tools" "tar" "C" "\\" ""
} >"$DRIVE/MENU/MNUCNF.DAT"

tmux_start
start_menu "$quorv"
tmux_wait_for "EVERYDAY TOOLS"
tmux_wait_for "│ Archive"
tmux_capture | grep -A1 "│ Archive" | grep -qF "│ Calendar" || tmux_fail "the list is not sorted"
tmux_wait_for "Menu Items"

tmux_keys M-2
tmux_wait_for "GAMES"
tmux_wait_for "│ Pinball"
tmux_wait_gone "Archive"

tmux_keys F10 Enter
tmux_wait_for "Change Menu"
tmux_keys x
tmux_wait_for "exit=0"
tmux_wait_for "$TMUX_PROMPT"
[ "$(tmux_format '#{alternate_on}')" = 0 ] || tmux_fail "the terminal was left on the alternate screen"
[ "$(tmux_format '#{mouse_any_flag}')" = 0 ] || tmux_fail "mouse reporting was left on"
[ "$(head -c 31 "$DRIVE/MENU/MNUCNF.DAT" | tail -c 1)" = 2 ] || tmux_fail "the header does not name menu 2"
echo "ok"
