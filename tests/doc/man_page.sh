#!/usr/bin/env bash
# The manual page reads without a warning from groff, and its filled-in tables and its
# backslashed DOS names come out as written.
# Usage: man_page.sh PAGE
set -u
page=$1
if ! command -v groff >/dev/null 2>&1; then
    echo "groff not installed: skipped"
    exit 77
fi
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns: $warnings" >&2; exit 1; }
text=$(groff -man -Tutf8 -P-cbou "$page" 2>&1)
for expected in 'Alt+1 ... Alt+9' 'Shift+Del, Ctrl+Ins, Shift+Ins' 'QUORV_BOOT_DRIVE' \
    'C:\MENU\MNUCNF.DAT (/home/ann/dos/MENU/MNUCNF.DAT): Is a directory'; do
    grep -qF -- "$expected" <<<"$text" || { echo "FAIL: the page lacks: $expected" >&2; echo "$text" >&2; exit 1; }
done
echo "ok"
