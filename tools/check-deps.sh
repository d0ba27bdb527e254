#!/usr/bin/env bash
# Says which system packages are missing before the build fails obscurely on them.
# Usage: tools/check-deps.sh [--for-tests]
set -u
missing=()
need() { # command-or-file, Debian package
    case "$1" in
    /*) [ -e "$1" ] || missing+=("$2") ;;
    *) command -v "$1" >/dev/null 2>&1 || missing+=("$2") ;;
    esac
}
need g++ g++
need make make
need cmake cmake
need pkg-config pkg-config
pkg-config --exists ncursesw 2>/dev/null || missing+=(libncurses-dev)
if [ "${1:-}" = --for-tests ]; then
    need /usr/include/gtest/gtest.h libgtest-dev
    need /usr/include/gmock/gmock.h libgmock-dev
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Missing system packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
if [ "${1:-}" = --for-tests ]; then
    optional() { # command-or-file, Debian package, what is skipped without it
        case "$1" in
        /*) [ -e "$1" ] ;;
        *) command -v "$1" >/dev/null 2>&1 ;;
        esac || echo "$1 is not installed: $3 skipped (sudo apt-get install $2)" >&2
    }
    optional tmux tmux "the terminal tests are"
    optional dpkg-shlibdeps dpkg-dev "the Debian package test is"
    optional lintian lintian "the Debian package's lint is"
    optional groff groff-base "the manual page test is"
    optional /usr/share/consolefonts/cp850-8x16.psf.gz console-data "the pictures' PNG test is"
    # The formatting check takes clang-format at version 14 under either name.
    bash "$(dirname "$0")/clang-tool-14.sh" clang-format >/dev/null ||
        echo "clang-format 14 is not installed: the formatting check is skipped" \
            "(sudo apt-get install clang-format-14)" >&2
    optional dosbox dosbox "the command interpreter's comparison with DOSBox is"
fi
