#!/usr/bin/env bash
# The multi-line text box and a form's menu bar in a real terminal: awkward bytes survive
# untouched, typing, Enter and Backspace edit, the view scrolls past the right edge and the
# bottom, a selection is cut and pasted, and File, Update saves through the menu bar.
# Usage: editor_in_tmux.sh path/to/editor_demo
set -u
demo=$1
. "$(dirname "$0")/../tmux/lib.sh"
tmux_require

work=$(mktemp -d)
trap 'tmux_stop; rm -rf "$work"' EXIT
file="$work/AUTOEXEC.BAT"
{
    printf 'PATH C:\\DOS\r\n'
    printf 'SET\tTEMP=C:\\TEMP\r\n'           # a tab, shown as spaces, kept as a tab
    printf 'lone\rCR and lone\nLF\r\n'         # no line break for either alone
    printf '%s\r\n' "$(printf 'x%.0s' $(seq 1 100))END"
    for i in $(seq 1 30); do printf 'line %d\r\n' "$i"; done
    printf 'last'
} >"$file"
cp "$file" "$work/original"

tmux_start
tmux_run "$demo '$file'; echo \"exit=\$?\""
tmux_wait_for "PATH C:\\DOS"
tmux_capture | grep -qF "SET     TEMP=C:\\TEMP" || tmux_fail "the tab is not shown as spaces to column 8"

# Leaving without saving keeps the file byte for byte.
tmux_keys Escape
tmux_wait_for "exit=0"
cmp -s "$file" "$work/original" || tmux_fail "Esc changed the file"

tmux_run "$demo '$file'; echo \"exit=\$?\""
tmux_wait_for "PATH C:\\DOS"
# Past the right edge: the end of the long fourth line comes into view.
tmux_keys Down Down Down End
tmux_wait_for "END"
# Past the bottom: the last line comes into view.
tmux_keys C-End
tmux_wait_for "last"
# Typing at the start: Enter splits the first line, Backspace joins it again, then a word.
tmux_keys C-Home
tmux_literal "REM "
tmux_keys Enter BSpace
# Cut the first four characters ("REM ") and paste them at the end of the text.
tmux_keys Home S-Right S-Right S-Right S-Right S-Delete C-End S-Insert
tmux_keys F10 Enter
tmux_wait_for "Update"
tmux_keys u
tmux_wait_for "exit=0"
expected=$(cat "$work/original"; printf 'REM ')
[ "$(cat "$file")" = "$expected" ] || tmux_fail "the saved text differs: $(od -c "$file" | tail -3)"
echo "ok"
