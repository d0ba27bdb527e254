#!/usr/bin/env bash
# The maintenance window in the real program, in a directory without a menu file: an entry
# added through the form, the list after Esc, the entry changed with e and Update, deleted
# with d; the menu file's bytes checked after each step.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
menu_file="$DRIVE/MENU/MNUCNF.DAT"

expect_file() { # the records the menu file must hold, one `record` argument list each
    local expected="$DRIVE/expected"
    : >"$expected"
    while [ $# -gt 0 ]; do
        record "$1" "$2" "$3" "$4" "$5" "$6" "$7" >>"$expected"
        shift 7
    done
    tmux_poll 10 cmp -s "$menu_file" "$expected" ||
        tmux_fail "the menu file is not what it should be: $(od -c "$menu_file" | head -12)"
}

tmux_start
start_menu "$quorv"
tmux_wait_for "Help"
[ -e "$menu_file" ] && [ ! -s "$menu_file" ] || tmux_fail "the menu file was not created empty"

# "Menu", "Maintenance": the empty main window has no list for the key a.
tmux_keys F10 Enter Enter
tmux_wait_for "Menu Maintenance"
# The fields from the description on, the menu number last: leaving it looks the menu up.
tmux_literal "Hammer"
tmux_keys Tab Tab
tmux_literal "Tools"
tmux_keys Tab
tmux_literal "HAMMER"
tmux_keys Tab
tmux_literal "C"
tmux_keys Tab
tmux_literal "\\TOOLS"
tmux_keys Tab
tmux_literal "/v"
tmux_keys BTab BTab BTab BTab BTab
tmux_literal "2"
tmux_keys F10 Enter Enter # "File", "Add"
tmux_wait_gone "Hammer"
expect_file "" 2 Tools "" "" "" "" \
    Hammer 2 Tools HAMMER C "\\TOOLS" /v

tmux_keys Escape
tmux_wait_gone "Menu Maintenance"
tmux_wait_for "│ Hammer"
tmux_wait_for "TOOLS"

tmux_keys e
tmux_wait_for "Menu Maintenance"
tmux_wait_for "HAMMER"
tmux_literal "Big hammer"
tmux_keys F10 Enter Enter # "File", "Update"
tmux_wait_for "Update Current Record?"
tmux_keys Enter
tmux_wait_gone "Update Current Record?"
expect_file "" 2 Tools "" "" "" "" \
    "Big hammer" 2 Tools HAMMER C "\\TOOLS" /v
tmux_keys Escape
tmux_wait_for "│ Big hammer"

# The menu's only entry goes: the header names menu 1 from then on, and the list is empty.
tmux_keys d
tmux_wait_for "Delete Current Record?"
tmux_keys Enter
tmux_wait_gone "Menu Items"
expect_file "" 1 Tools "" "" "" ""
[ ! -e "$DRIVE/MENU/NewFile.Dat" ] || tmux_fail "the purge's work file was left behind"

tmux_keys F10 Enter x
tmux_wait_for "exit=0"
echo "ok"
