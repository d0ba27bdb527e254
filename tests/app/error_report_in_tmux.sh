#!/usr/bin/env bash
# A menu file that cannot be opened ends the program with the run-time error report: the
# screen given back, the message with the module and the prompt as DOS showed them, the line
# below saying what failed on the host, a key, exit code 255.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
mkdir "$DRIVE/MENU/MNUCNF.DAT" # a directory where the menu file should be

tmux_start
start_menu "$quorv"
tmux_wait_for "Press any key to return to system"
[ "$(tmux_format '#{alternate_on}')" = 0 ] || tmux_fail "the screen was not given back before the report"
# Joined, so that a long host path wrapped by the terminal still reads as one line.
report=$(tmux_capture -J | sed 's/ *$//' | grep -A2 -x "Path/File access error in module MENUWIN")
expected="Path/File access error in module MENUWIN
Press any key to return to system
C:\\MENU\\MNUCNF.DAT ($DRIVE/MENU/MNUCNF.DAT): Is a directory"
[ "$report" = "$expected" ] || tmux_fail "the report reads:"$'\n'"$report"
tmux_keys Space
tmux_wait_for "exit=255"
echo "ok"
