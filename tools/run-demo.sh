#!/usr/bin/env bash
# `make run`: lays out the demo drive C: inside the build tree and starts the menu on it.
# Nothing outside the build tree is read or written but the host programs the entries run.
set -eu
build=$(cd "${1:-build}" && pwd)
demo="$build/demo"
"$build/bin/quorv-demo" "$demo"
export QUORV_DRIVES="C=$demo/C"
export QUORV_BOOT_DRIVE=C
# The demo's programs live in C:\BIN, as a PATH line of AUTOEXEC.BAT would have it.
export PATH="$demo/C/BIN:$PATH"
unset QUORV_BDA QUORV_BDA_ID COMSPEC
cd "$demo/C/MENU"
exec "$build/bin/quorv"
