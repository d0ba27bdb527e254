#!/usr/bin/env bash
# Prints the command of the clang tool NAME (clang-format, clang-tidy) at version 14, the
# version the repository's .clang-format and .clang-tidy are written for, or nothing and
# fails when there is none: another version formats and checks differently.
# Usage: tools/clang-tool-14.sh NAME
set -u
for candidate in "$1-14" "$1"; do
    if command -v "$candidate" >/dev/null 2>&1 &&
        "$candidate" --version | grep -q 'version 14\.'; then
        echo "$candidate"
        exit 0
    fi
done
exit 1
