#!/usr/bin/env bash
# What programs print stays readable: a failed launch waits for a key before the menu comes
# back (a success does not), Ctrl+O shows the last output until a key, and the DOS shell says
# how to come back before its prompt.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
mkdir -p "$DRIVE/BIN"
cat >"$DRIVE/BIN/FAILER" <<'SCRIPT'
#!/bin/sh
echo "failer says what went wrong"
exit 3
SCRIPT
cat >"$DRIVE/BIN/WORKER" <<SCRIPT
#!/bin/sh
touch "$DRIVE/worked"
SCRIPT
chmod +x "$DRIVE/BIN/FAILER" "$DRIVE/BIN/WORKER"
{
    record "" 1 "Tools" "" "" "" ""
    record "Fails" 1 "Tools" "failer" "C" "\\" ""
    record "Nowhere" 1 "Tools" "worker" "C" "\\nowhere" ""
    record "Works" 1 "Tools" "worker" "C" "\\" ""
} >"$DRIVE/MENU/MNUCNF.DAT"

alternate_screen() {
    [ "$(tmux_format '#{alternate_on}')" = "$1" ]
}

# Until the alternate screen is on (1) or off (0), within SECONDS (default 10).
wait_screen() {
    tmux_poll "${2:-10}" alternate_screen "$1" || tmux_fail "the alternate screen did not turn $1"
}

# The failure waits: its output and the one line stay until a key, then the menu is back.
prompt="Press any key to return to the menu . . ."
tmux_start
tmux_run "cd '$DRIVE/MENU' && SHELL=/bin/sh PS1='dos\$ ' QUORV_DRIVES='C=$DRIVE' PATH='$DRIVE/BIN:$PATH' '$quorv'; echo \"exit=\$?\""
tmux_wait_for "│ Fails"
tmux_keys Enter
tmux_wait_for "failer ended with exit status 3. $prompt"
tmux_wait_for "failer says what went wrong"
sleep 1
alternate_screen 0 || tmux_fail "the menu came back without a key"
tmux_capture | grep -qF "failer says what went wrong" || tmux_fail "the output went"
tmux_keys Down # a key that sends a sequence: none of it reaches the menu
wait_screen 1
tmux_wait_for "│ Fails"

# Ctrl+O shows that output again until a key.
tmux_keys C-o
wait_screen 0
tmux_wait_for "failer says what went wrong"
sleep 0.5
alternate_screen 0 || tmux_fail "Ctrl+O showed the output only for a moment"
tmux_keys x
wait_screen 1
tmux_wait_for "│ Fails"

# A line DOS refuses leaves its message above the line that waits.
tmux_keys Down Enter
tmux_wait_for "Invalid directory"
tmux_wait_for "$prompt"
[ -f "$DRIVE/worked" ] || tmux_fail "the program did not run after the refused line"
tmux_keys Space
wait_screen 1
tmux_wait_for "│ Nowhere"

# A success goes straight back. (The menu starts again on its first line.)
rm -f "$DRIVE/worked"
tmux_keys Down Down Enter
tmux_wait_file "$DRIVE/worked"
wait_screen 1 5
tmux_wait_for "│ Works"

# The DOS shell: how to come back, then the shell's prompt.
tmux_keys F10 Enter
tmux_wait_for "Change Menu"
tmux_keys d
# The typed command line holds "dos$" too, so wait for the prompt where it must stand.
prompt_follows_note() {
    tmux_capture | grep -A1 -xF "Type exit to return to the menu" | grep -qF 'dos$'
}
tmux_poll 10 prompt_follows_note ||
    tmux_fail "the shell's prompt does not follow the line that says how to come back"
tmux_run exit
wait_screen 1
tmux_wait_for "│ Works"

tmux_keys F10 Enter
tmux_wait_for "Change Menu"
tmux_keys x
tmux_wait_for "exit=0"
echo "ok"
