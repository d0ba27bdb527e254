#!/usr/bin/env bash
# A new user's first run: quorv started in a directory without a menu file, with no drive
# map, comes up on the user's own menu in the XDG data directory, made with a starter menu,
# and leaves the directory it was started in as it was; an entry runs and the menu comes
# back. Then `quorv DIR` shows DIR's menu, and a directory that holds a menu file keeps it.
set -u
source "$(dirname "$0")/../tmux/lib.sh"
tmux_require
quorv=$1

scratch=$(mktemp -d)
trap 'tmux_stop; rm -rf "$scratch"' EXIT
home=$scratch/home start=$scratch/start other=$scratch/other
mkdir -p "$home" "$start" "$other"
touch "$home/notes-of-ann"
menu_dir=$home/.local/share/quorv

as_new_user() {
    tmux_run "clear; cd '$1' && env -u QUORV_DRIVES -u XDG_DATA_HOME -u VISUAL -u EDITOR" \
        "HOME='$home' SHELL=/bin/sh '$quorv' $2; echo \"exit=\$?\""
}
leave_menu() {
    tmux_keys F10 Enter
    tmux_wait_for "Change Menu"
    tmux_keys x
    tmux_wait_for "exit=0"
}

tmux_start
as_new_user "$start" ""
tmux_wait_for "MY PROGRAMS"
tmux_wait_for "│ A shell (exit comes back)"
tmux_wait_for "│ List the files (Enter: back)"
[ -f "$menu_dir/MNUCNF.DAT" ] || tmux_fail "no menu file in $menu_dir"
[ "$(stat -c %a "$menu_dir")" = 700 ] || tmux_fail "$menu_dir is open to others"

# The list is sorted: the shell, then the listing.
tmux_keys Down Enter
tmux_wait_for "notes-of-ann"
tmux_keys Enter
tmux_wait_for "MY PROGRAMS"
leave_menu
[ -z "$(ls -A "$start")" ] || tmux_fail "left where it was started: $(ls -A "$start")"
[ -f "$menu_dir/BATCHRUN.BAT" ] || tmux_fail "the launch's batch file is not beside the menu"

# The second run finds the menu made: a changed menu file stays as it is.
head -c 300 "$menu_dir/MNUCNF.DAT" >"$scratch/two-records"
cp "$scratch/two-records" "$menu_dir/MNUCNF.DAT"
as_new_user "$start" ""
tmux_wait_for "│ A shell (exit comes back)"
tmux_wait_gone "List the files" 1
leave_menu
cmp -s "$scratch/two-records" "$menu_dir/MNUCNF.DAT" || tmux_fail "the user's menu was made again"

# quorv DIR: DIR's own menu, made empty there; the directory then holds a menu, kept as today.
as_new_user "$start" "'$other'"
tmux_wait_for "Quorvanta"
tmux_wait_for "12-"
tmux_keys F1
tmux_wait_for "Help Keys"
tmux_keys Escape
tmux_wait_gone "Help Keys"
leave_menu
[ -f "$other/MNUCNF.DAT" ] && [ ! -s "$other/MNUCNF.DAT" ] || tmux_fail "no empty menu in $other"
cp "$scratch/two-records" "$other/MNUCNF.DAT"
as_new_user "$other" ""
tmux_wait_for "│ A shell (exit comes back)"
leave_menu
[ -z "$(ls -A "$start")" ] || tmux_fail "left where it was started: $(ls -A "$start")"
echo "ok"
