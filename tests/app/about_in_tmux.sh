#!/usr/bin/env bash
# The about box in the real program: "  &About  " shows it with the rights notice, the line
# changes to the author credit 7.5 seconds later, and OK closes it.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
: >"$DRIVE/MENU/MNUCNF.DAT"
tmux_start
start_menu "$quorv"
tmux_wait_for "Help"
tmux_keys F10 Right Down Enter
tmux_wait_for "About Quorvanta Ver. 1.0"
tmux_wait_for "Copyright (c) Quorvanta Software"
milliseconds() { echo $(($(date +%s%N) / 1000000)); }
opened=$(milliseconds)
tmux_wait_for "Written by the Quorvanta team" 12
waited=$(($(milliseconds) - opened))
[ "$waited" -ge 7000 ] || tmux_fail "the line changed after $waited ms"
tmux_wait_gone "Copyright (c)"
tmux_keys Enter
tmux_wait_gone "About Quorvanta"
tmux_keys F10 Enter x
tmux_wait_for "exit=0"
echo "ok"
