#!/usr/bin/env bash
# The session's BIOS data area file removed, or another in its place (a link, a file of its
# own), while the menu runs: Enter ends in the run-time error report with the reason on the
# line below and exit code 255, never in a launch that runs nothing, and no key goes into
# another file. The session made the file in $TMPDIR.
set -u
source "$(dirname "$0")/fixture.sh"
quorv=$1

make_drive
{
    record "" 1 "Tools" "" "" "" ""
    record "Run it" 1 "Tools" "true" "C" "\\" ""
} >"$DRIVE/MENU/MNUCNF.DAT"
temporary=$(mktemp -d)
trap 'tmux_stop; rm -rf "$DRIVE" "$temporary"' EXIT
printf 'kept' >"$temporary/elsewhere"

tmux_start
for change in removed link other; do
    tmux_run "cd '$DRIVE/MENU' && TMPDIR='$temporary' QUORV_DRIVES='C=$DRIVE' '$quorv'; echo \"exit=\$?\""
    tmux_wait_for "│ Run it"
    area=$(ls "$temporary"/qcommand-bda-*)
    rm "$area"
    case $change in
    removed) expected="File not found in module MENUWIN" reason="No such file or directory" ;;
    link)
        ln -s "$temporary/elsewhere" "$area"
        expected="Path/File access error in module MENUWIN"
        reason="Is a symbolic link, which is not followed here"
        ;;
    other)
        printf 'kept' >"$area"
        expected="Path/File access error in module MENUWIN"
        reason="Is not the file the session made; another stands in its place"
        ;;
    esac
    tmux_keys Enter
    tmux_wait_for "Press any key to return to system"
    report=$(tmux_capture -J | sed 's/ *$//' | grep -A2 -x "$expected")
    [ "$report" = "$expected"$'\n'"Press any key to return to system"$'\n'"the session's BIOS data area $area: $reason" ] ||
        tmux_fail "$change: the report reads:"$'\n'"$report"
    tmux_keys Space
    tmux_wait_for "exit=255"
    [ "$(cat "$temporary/elsewhere")" = kept ] || tmux_fail "$change: keys written into another file"
    # What stands in the area's place is not the session's to remove.
    case $change in
    link) [ -L "$area" ] || tmux_fail "link: the session removed it" ;;
    other) [ "$(cat "$area")" = kept ] || tmux_fail "other: written into, or removed" ;;
    esac
    rm -f "$area"
    [ -z "$(ls "$temporary" | grep -v elsewhere)" ] || tmux_fail "$change: left behind: $(ls "$temporary")"
    tmux_run clear
    tmux_wait_gone "exit=255"
done
echo "ok"
