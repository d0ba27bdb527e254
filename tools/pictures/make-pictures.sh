#!/usr/bin/env bash
# Draws the README's pictures into DIRECTORY with quorv-pictures: NAME.png and its text dump
# NAME.txt for each screen. The font is code page 850's own, cp850-8x16 of Debian's
# console-data package (or the PSF font QUORV_PICTURE_FONT names, zipped or not); without it
# the script says so and exits 77.
# Usage: make-pictures.sh QUORV-PICTURES DIRECTORY
set -euo pipefail
program=${1:?quorv-pictures} directory=${2:?directory}
font=${QUORV_PICTURE_FONT:-/usr/share/consolefonts/cp850-8x16.psf.gz}
if [ ! -r "$font" ]; then
    echo "The pictures are drawn with the console font $font, which is not installed:" >&2
    echo "sudo apt-get install console-data (or name another PSF font in QUORV_PICTURE_FONT)" >&2
    exit 77
fi
unzipped=$(mktemp)
trap 'rm -f "$unzipped"' EXIT
gzip -dcf "$font" >"$unzipped"
"$program" "$directory" "$unzipped"
