#!/usr/bin/env bash
# The manual page reads without a warning from groff, it is dated, its filled-in tables and
# its backslashed DOS names come out as written, and it has examples and names what to read
# next.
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
grep -qE '^\.TH QUORV 1 [0-9]{4}-[0-9]{2}-[0-9]{2} ' "$page" ||
    { echo "FAIL: the page is not dated: $(grep '^\.TH' "$page")" >&2; exit 1; }
for expected in 'EXAMPLES' 'quorv ~/projects/menu' 'SEE ALSO' 'terminfo(5)' 'Alt+1 ... Alt+9' 'Shift+Del, Ctrl+Ins, Shift+Ins' 'QUORV_BOOT_DRIVE' \
    'C:\MENU\MNUCNF.DAT (/home/ann/dos/MENU/MNUCNF.DAT): Is a directory'; do
    grep -qF -- "$expected" <<<"$text" || { echo "FAIL: the page lacks: $expected" >&2; echo "$text" >&2; exit 1; }
done
echo "ok"
