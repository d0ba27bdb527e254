#!/usr/bin/env bash
# Fails when a C++ file of the tree (src, tests, bench, tools) is not laid out as clang-format
# lays it out by the repository's .clang-format, and names each such file. Skipped (77)
# without clang-format 14: another version lays some constructs out differently, so its
# verdict would be noise.
# Usage: check_format.sh SOURCE_ROOT
set -euo pipefail
root=${1:?source root}

if ! format=$(bash "$root/tools/clang-tool-14.sh" clang-format); then
    echo "clang-format 14 is not installed: the formatting check is skipped" \
        "(sudo apt-get install clang-format-14)"
    exit 77
fi

cd "$root"
mapfile -t files < <(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if report=$("$format" --style=file --dry-run --Werror "${files[@]}" 2>&1); then
    echo "format: the ${#files[@]} C++ files are as clang-format lays them out"
    exit 0
fi
mapfile -t drifted < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*clang-format-violations.*/\1/p' \
    <<<"$report" | sort -u)
if [ ${#drifted[@]} -eq 0 ]; then
    echo "$report" # not a layout fault: clang-format itself failed
    exit 1
fi
printf '%s\n' "${drifted[@]/%/: not as clang-format lays it out}"
echo "${#drifted[@]} file(s) to format: clang-format -i ${drifted[*]}"
exit 1
