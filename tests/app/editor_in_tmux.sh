#!/usr/bin/env bash
# The start-up file editor in the real program: "Autoexec" shows C:\AUTOEXEC.BAT with awkward
# bytes kept as they are, Esc leaves without saving, the text box edits and scrolls, and
# Update writes the file after its backup AUTOEXEC.MNU, with the host layer's own copy and
# then with qcommand as COMSPEC.
set -u
source "$(dirname "$0")/fixture.sh"
# Usage: editor_in_tmux.sh path/to/quorv path/to/qcommand
quorv=$1
qcommand=$2

make_drive
: >"$DRIVE/MENU/MNUCNF.DAT"
file="$DRIVE/AUTOEXEC.BAT"
{
    printf 'PATH C:\\DOS\r\n'
    printf 'SET\tTEMP=C:\\TEMP\r\n'           # a tab, shown as spaces, kept as a tab
    printf 'lone\rCR and lone\nLF\r\n'         # no line break for either alone
    printf '%s\r\n' "$(printf 'x%.0s' $(seq 1 100))END"
    for i in $(seq 1 30); do printf 'line %d\r\n' "$i"; done
    printf 'last'
} >"$file"
cp "$file" "$DRIVE/original"

open_autoexec() {
    tmux_keys F10 Down Down Down Right Enter
    tmux_wait_for "PATH C:\\DOS"
}

tmux_start
tmux_run "unset COMSPEC QUORV_BOOT_DRIVE"
start_menu "$quorv"
tmux_wait_for "Help"
open_autoexec
tmux_capture | grep -qF "SET     TEMP=C:\\TEMP" || tmux_fail "the tab is not shown as spaces to column 8"

# Leaving without saving keeps the file byte for byte and makes no backup.
tmux_keys Escape
tmux_wait_gone "PATH C:\\DOS"
cmp -s "$file" "$DRIVE/original" || tmux_fail "Esc changed the file"
[ ! -e "$DRIVE/autoexec.MNU" ] || tmux_fail "Esc made a backup"

open_autoexec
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
# Cut the first four characters ("REM ") and paste them at the end of the text, then change
# the first line.
tmux_keys Home S-Right S-Right S-Right S-Right S-Delete C-End S-Insert C-Home
tmux_literal "rem "
tmux_keys F10 Enter
tmux_wait_for "Update"
tmux_keys u
tmux_wait_for "Update C:\\autoexec.bat"
tmux_keys Enter
tmux_wait_for "THE OLD C:\\AUTOEXEC.BAT WAS SAVED TO C:\\AUTOEXEC.MNU"
tmux_keys Enter
tmux_wait_gone "WAS SAVED TO"
expected=$(printf 'rem '; cat "$DRIVE/original"; printf 'REM \r\n')
[ "$(cat "$file")" = "$expected" ] || tmux_fail "the saved text differs: $(od -c "$file" | tail -3)"
cmp -s "$DRIVE/autoexec.MNU" "$DRIVE/original" || tmux_fail "the backup is not the old file"
[ ! -e "$DRIVE/autoexec.\$\$\$" ] || tmux_fail "the work file was left behind"
tmux_keys F10 Enter x
tmux_wait_for "exit=0"

# Again with qcommand as the command interpreter that makes the backup.
cp "$file" "$DRIVE/second"
tmux_run "export COMSPEC='$qcommand'"
start_menu "$quorv"
tmux_wait_for "Help"
open_autoexec
tmux_literal "@"
tmux_keys F10 Enter
tmux_wait_for "Update"
tmux_keys u Enter
tmux_wait_for "WAS SAVED TO C:\\AUTOEXEC.MNU"
tmux_keys Enter
tmux_wait_gone "WAS SAVED TO"
cmp -s "$DRIVE/autoexec.MNU" "$DRIVE/second" || tmux_fail "qcommand's backup is not the old file"
expected=$(printf '@'; cat "$DRIVE/second"; printf '\r\n')
[ "$(cat "$file")" = "$expected" ] || tmux_fail "the second save differs"
tmux_keys F10 Enter x
tmux_wait_for "exit=0"
echo "ok"
