#!/usr/bin/env bash
# Builds the demo drive C: inside the build tree and starts the menu on it.
set -eu
build=${1:-build}
if [ ! -x "$build/src/app/quorv" ]; then
    echo "The menu program quorv is not part of this build yet; nothing to run." >&2
    exit 1
fi
exec "$build/src/app/quorv"
