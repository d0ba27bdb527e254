#!/usr/bin/env bash
# Find in a menu of 100,000 entries: Ctrl+F and F7 ask and select the entry found, Shift+F7
# and Ctrl+G go on to the next one, "Not found" is said; Enter then runs the entry found.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
mkdir -p "$DRIVE/BIN"
# The entries' program: it writes its parameters in ran.txt, which appears whole.
cat >"$DRIVE/BIN/RECORDER" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$DRIVE/ran.tmp"
mv "$DRIVE/ran.tmp" "$DRIVE/ran.txt"
SCRIPT
chmod +x "$DRIVE/BIN/RECORDER"
# Entries "Entry 00000" to "Entry 99999", each running RECORDER with its own number.
awk 'BEGIN {
    row = "%-30.30s%-1.1s%-25.25s%-12.12s%-1.1s%-30.30s%-20.20s%-31s"
    printf row, "", "1", "Big", "", "", "", "", ""
    for (k = 0; k < 100000; k++)
        printf row, sprintf("Entry %05d", k), "1", "Big", "RECORDER", "C", "\\", sprintf("%05d", k), ""
}' >"$DRIVE/MENU/MNUCNF.DAT"

# Enter runs the selected entry: the number it ran with.
run_selected() {
    rm -f "$DRIVE/ran.txt"
    tmux_keys Enter
    tmux_wait_file "$DRIVE/ran.txt"
    cat "$DRIVE/ran.txt"
}

ask() {
    tmux_keys "$1"
    tmux_wait_for "Find:"
    tmux_literal "$2"
    tmux_keys Enter
    tmux_wait_gone "Find:"
}

tmux_start
start_menu "$quorv"
tmux_wait_for "│ Entry 00000"

ask C-f "entry 98765"
tmux_wait_for "│ Entry 98765"
[ "$(run_selected)" = 98765 ] || tmux_fail "Ctrl+F did not select Entry 98765"
tmux_wait_for "│ Entry 00000"

ask F7 "nowhere"
tmux_wait_for "Not found"
tmux_keys Enter
tmux_wait_gone "Not found"

ask F7 "Y 5000"
tmux_wait_for "│ Entry 50000"
tmux_keys S-F7 C-g
[ "$(run_selected)" = 50002 ] || tmux_fail "Shift+F7 and Ctrl+G did not go on to Entry 50002"
tmux_wait_for "│ Entry 00000"

tmux_keys F10 Enter
tmux_wait_for "Change Menu"
tmux_keys x
tmux_wait_for "exit=0"
echo "ok"
