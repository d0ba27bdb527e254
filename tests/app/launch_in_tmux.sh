#!/usr/bin/env bash
# A launch for real: Enter runs the entry's program in its own directory with its
# parameters, the menu comes back on the same menu with a key typed meanwhile kept, and Exit
# returns to the shell.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
mkdir -p "$DRIVE/WORK" "$DRIVE/BIN"
# The entry's program: it writes down where it ran and with what, in ran.txt, which appears
# whole.
cat >"$DRIVE/BIN/RECORDER" <<SCRIPT
#!/bin/sh
printf 'cwd=%s\n' "\$(pwd)" >"$DRIVE/ran.tmp"
for arg in "\$@"; do printf 'arg=%s\n' "\$arg" >>"$DRIVE/ran.tmp"; done
mv "$DRIVE/ran.tmp" "$DRIVE/ran.txt"
echo "recorder ran"
SCRIPT
chmod +x "$DRIVE/BIN/RECORDER"
{
    record "" 2 "Work" "" "" "" ""
    record "Other menu" 1 "Elsewhere" "true" "C" "\\" ""
    record "Record me" 2 "Work" "recorder" "C" "\\work" 'one "two words"'
    record "Record you" 2 "Work" "RECORDER" "C" "\\" "second"
} >"$DRIVE/MENU/MNUCNF.DAT"

tmux_start
start_menu "$quorv"
tmux_wait_for "WORK"
tmux_wait_for "│ Record me"
tmux_keys Enter
# The menu ends, the batch file runs the program, and the menu comes back.
tmux_wait_file "$DRIVE/ran.txt"
tmux_wait_for "WORK"
tmux_wait_for "│ Record me"
expected=$(printf 'cwd=%s\narg=one\narg=two words' "$(cd "$DRIVE/WORK" && pwd -P)")
[ "$(cat "$DRIVE/ran.txt")" = "$expected" ] || tmux_fail "the program ran as: $(cat "$DRIVE/ran.txt")"
tr -d '\r' <"$DRIVE/MENU/BATCHRUN.BAT" | grep -qx 'recorder one "two words"' || tmux_fail "batch file: $(cat "$DRIVE/MENU/BATCHRUN.BAT")"

# A key typed while the program runs and the menu restarts is not lost: Down, typed right
# after Enter, takes the selection to the second line, which Enter then launches.
rm "$DRIVE/ran.txt"
tmux_keys Enter Down
tmux_wait_file "$DRIVE/ran.txt"
# The restarted menu has taken the Down: the second line is the selected one.
tmux_wait_for_escaped $'\e[48;5;16m Record you' # on the PC's black
rm "$DRIVE/ran.txt"
tmux_keys Enter
tmux_wait_file "$DRIVE/ran.txt"
expected=$(printf 'cwd=%s\narg=second' "$(cd "$DRIVE" && pwd -P)")
[ "$(cat "$DRIVE/ran.txt")" = "$expected" ] || tmux_fail "the key typed ahead was lost: $(cat "$DRIVE/ran.txt" 2>/dev/null)"
tmux_wait_for "│ Record you"

tmux_keys F10 Enter
tmux_wait_for "Change Menu"
tmux_keys x
tmux_wait_for "exit=0"
[ "$(tmux_format '#{alternate_on}')" = 0 ] || tmux_fail "the terminal was left on the alternate screen"
echo "ok"
