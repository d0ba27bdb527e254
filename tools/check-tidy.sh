#!/usr/bin/env bash
# Runs clang-tidy 14 with the repository's .clang-tidy over every C++ file a build compiles
# (its compile_commands.json), JOBS files at a time, and fails when it finds anything; each
# finding is listed once at the end, however many files include the header it is in.
# Usage: tools/check-tidy.sh BUILD_DIR [JOBS]
set -euo pipefail
build=${1:?build directory}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
database=$build/compile_commands.json

if ! tidy=$(bash "$(dirname "$0")/clang-tool-14.sh" clang-tidy); then
    echo "clang-tidy 14 is not installed (sudo apt-get install clang-tidy-14)" >&2
    exit 2
fi
if [ ! -f "$database" ]; then
    echo "$database is missing: configure $build with cmake first" >&2
    exit 2
fi

mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | sort -u)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" |
    xargs -d '\n' -n 1 -P "$jobs" "$tidy" -p "$build" --quiet >"$log" 2>&1 || status=$?
findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" | sort -u || true)
if [ "$status" -eq 0 ] && [ -z "$findings" ]; then
    echo "tidy: clang-tidy finds nothing in the ${#files[@]} files"
    exit 0
fi
cat "$log"
echo
echo "clang-tidy's findings, each once:"
echo "${findings:-(none listed: clang-tidy itself failed, see above)}"
exit 1
