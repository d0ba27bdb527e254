#!/usr/bin/env bash
# The committed pictures are the screens' own: their text dumps (the screens' text and
# attributes) are made again from the headless screens and compared, always; with the font
# installed the PNGs are drawn again too and compared byte for byte ("pngs"), else that test
# is skipped (77).
# Usage: pictures.sh QUORV-PICTURES COMMITTED-DIRECTORY dumps|pngs
set -u
program=$1 committed=$2 what=$3
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
here=$(dirname "$0")

if [ "$what" = dumps ]; then
    "$program" "$made" || exit 1
    pattern='*.txt'
else
    bash "$here/../../tools/pictures/make-pictures.sh" "$program" "$made"
    status=$?
    [ "$status" = 0 ] || exit "$status"
    pattern='*.png'
fi

names() { (cd "$1" && find . -maxdepth 1 -name "$pattern" | sort); }
if [ "$(names "$made")" != "$(names "$committed")" ]; then
    echo "FAIL: the pictures made and those committed differ in name:" >&2
    diff <(names "$committed") <(names "$made") >&2
    exit 1
fi
failed=0
for file in "$made"/$pattern; do
    name=$(basename "$file")
    if ! cmp -s "$file" "$committed/$name"; then
        echo "FAIL: $name is not the screen's picture any more; make pictures draws it afresh" >&2
        [ "$what" = dumps ] && diff "$committed/$name" "$file" >&2
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "ok: $(names "$made" | wc -l) pictures match"
exit "$failed"
