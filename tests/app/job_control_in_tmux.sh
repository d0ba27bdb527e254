#!/usr/bin/env bash
# The menu under a job-control shell, as any full-screen program: Ctrl+Z stops it and the
# session around it, and the shell's prompt comes back on the shell's own screen; fg draws
# the menu again. Started in the background it stops before it touches the terminal, and
# comes up once fg brings it to the foreground.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
{
    record "" 1 "Tools" "" "" "" ""
    record "Calendar" 1 "Tools" "cal" "C" "\\" ""
} >"$DRIVE/MENU/MNUCNF.DAT"

menu_command="cd '$DRIVE/MENU' && export QUORV_DRIVES='C=$DRIVE'; clear"
leave_menu() {
    tmux_keys F10 Enter
    tmux_wait_for "Change Menu"
    tmux_keys x
    tmux_wait_gone "Menu Items"
    tmux_run 'echo "exit=$?"'
    tmux_wait_for "exit=0"
}

tmux_start
tmux_run "$menu_command"
tmux_run "'$quorv'"
tmux_wait_for "│ Calendar"
tmux_keys C-z
tmux_wait_for "Stopped"
tmux_wait_for "$TMUX_PROMPT"
[ "$(tmux_format '#{alternate_on}')" = 0 ] || tmux_fail "stopped on the program's screen"
[ "$(tmux_format '#{mouse_any_flag}')" = 0 ] || tmux_fail "mouse reporting left on while stopped"
# On a cleared screen, so that the shell's own line from the Ctrl+Z does not count; the echo
# after it says when the list is complete.
tmux_run 'clear; jobs -l; echo "listed=$?"'
tmux_wait_for "listed=0"
tmux_shows "Stopped" || tmux_fail "the session, which the shell waits for, did not stop with the menu"
tmux_run "fg"
tmux_wait_for "│ Calendar"
tmux_wait_for "Menu Items"
leave_menu

tmux_run "clear; '$quorv' &"
# The shell waits until the job stops (a slow start takes a while), then lists it.
tmux_run 'for i in $(seq 100); do [ -n "$(jobs -s)" ] && break; sleep 0.1; done; jobs'
tmux_wait_for "Stopped"
tmux_hides "Menu Items" || tmux_fail "the menu drew from the background"
tmux_run "fg"
tmux_wait_for "│ Calendar"
leave_menu
echo "ok"
