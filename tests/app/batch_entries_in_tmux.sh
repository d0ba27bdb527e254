#!/usr/bin/env bash
# Entries whose launch the command interpreter carries further than the seven lines the menu
# writes. Two run a batch file of their own, which reads its parameter, tests for a file and
# says nothing of its remark: one names it, and the batch file, which then takes the launch
# batch file's place as in DOS, brings the menu back itself; the other names CALL and the
# batch file, which comes back to the launch batch file. The third has a Path written the Linux
# way. Each runs its program where it should and comes back to the menu.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
LINUX_DIR=$(mktemp -d /tmp/qlinux.XXXXXX)
trap 'tmux_stop; rm -rf "$DRIVE" "$LINUX_DIR"' EXIT
mkdir -p "$DRIVE/GAMES" "$DRIVE/BIN"
# The programs: each writes down where it ran and with what, in ran.txt, which appears whole.
cat >"$DRIVE/BIN/RECORDER" <<SCRIPT
#!/bin/sh
printf 'cwd=%s\n' "\$(pwd)" >"$DRIVE/ran.tmp"
for arg in "\$@"; do printf 'arg=%s\n' "\$arg" >>"$DRIVE/ran.tmp"; done
mv "$DRIVE/ran.tmp" "$DRIVE/ran.txt"
SCRIPT
chmod +x "$DRIVE/BIN/RECORDER"
printf '@ECHO OFF\r\nREM Starts the game on the level it is given\r\nIF EXIST SAVE.DAT RECORDER %%1 saved\r\nIF NOT EXIST SAVE.DAT RECORDER %%1 new\r\nIF "%%2"=="back" GOTO MENU\r\nGOTO END\r\n:MENU\r\nCD \\MENU\r\nQUORV\r\n:END\r\n' >"$DRIVE/GAMES/PLAY.BAT"
: >"$DRIVE/GAMES/SAVE.DAT"
{
    record "" 1 "Games" "" "" "" ""
    record "Chess" 1 "Games" "PLAY.BAT" "C" "\\GAMES" "level2 back"
    record "Draughts" 1 "Games" "CALL" "C" "\\GAMES" "PLAY.BAT level3"
    record "Linux" 1 "Games" "recorder" "C" "$LINUX_DIR" "here"
} >"$DRIVE/MENU/MNUCNF.DAT"
cp "$DRIVE/MENU/MNUCNF.DAT" "$DRIVE/entries.dat"

tmux_start
# Drive D is the host's root, which holds the Linux Path.
tmux_run "cd '$DRIVE/MENU' && QUORV_DRIVES='C=$DRIVE;D=/' PATH='$DRIVE/BIN:$PATH' '$quorv'; echo \"exit=\$?\""
tmux_wait_for "GAMES"
tmux_wait_for "│ Chess"
tmux_keys Enter
tmux_wait_file "$DRIVE/ran.txt"
expected=$(printf 'cwd=%s\narg=level2\narg=saved' "$(cd "$DRIVE/GAMES" && pwd -P)")
[ "$(cat "$DRIVE/ran.txt")" = "$expected" ] || tmux_fail "the batch file ran its program as: $(cat "$DRIVE/ran.txt")"

# Each menu that comes back takes the keys typed meanwhile: Down goes to the next entry.
rm "$DRIVE/ran.txt"
tmux_keys Down Enter
tmux_wait_file "$DRIVE/ran.txt"
expected=$(printf 'cwd=%s\narg=level3\narg=saved' "$(cd "$DRIVE/GAMES" && pwd -P)")
[ "$(cat "$DRIVE/ran.txt")" = "$expected" ] || tmux_fail "the called batch file ran its program as: $(cat "$DRIVE/ran.txt")"

# The menu comes back on its first line.
rm "$DRIVE/ran.txt"
tmux_keys Down Down Enter
tmux_wait_file "$DRIVE/ran.txt"
expected=$(printf 'cwd=%s\narg=here' "$LINUX_DIR")
[ "$(cat "$DRIVE/ran.txt")" = "$expected" ] || tmux_fail "the Linux Path ran its program as: $(cat "$DRIVE/ran.txt")"
tr -d '\r' <"$DRIVE/MENU/BATCHRUN.BAT" | grep -qx "CD$LINUX_DIR" || tmux_fail "batch file: $(cat "$DRIVE/MENU/BATCHRUN.BAT")"
cmp -s "$DRIVE/MENU/MNUCNF.DAT" "$DRIVE/entries.dat" || tmux_fail "the menu file changed"

tmux_keys F10 Enter
tmux_wait_for "Change Menu"
tmux_keys x
tmux_wait_for "exit=0"
echo "ok"
