#!/usr/bin/env bash
# The command lines of quorv and qcommand as a user meets them: --help and --version, a bad
# argument refused in one line with where to look, no terminal refused before anything is
# made, and messages signed with the name the user ran, also when they come from the session
# quorv starts.
# Usage: command_line.sh QUORV QCOMMAND
set -u
quorv=$1
qcommand=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/run" "$scratch/tmp"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect DESCRIPTION EXIT-CODE STDOUT STDERR COMMAND...: the command's exact outcome.
expect() {
    local description=$1 code=$2 out=$3 err=$4
    shift 4
    (cd "$scratch/run" && TMPDIR="$scratch/tmp" "$@" </dev/null >"$scratch/out" 2>"$scratch/err")
    local status=$?
    if [ "$status" != "$code" ] || [ "$(cat "$scratch/out")" != "$out" ] ||
        [ "$(cat "$scratch/err")" != "$err" ]; then
        fail "$description: exit $status"
        { echo "--- stdout ---"; cat "$scratch/out"; echo "--- stderr ---"; cat "$scratch/err"; } >&2
    fi
}

version=$("$quorv" --version)
[[ $version =~ ^Quorvanta\ [0-9]+\.[0-9]+$ ]] || fail "quorv --version says '$version'"
expect "qcommand --version" 0 "qcommand (Quorvanta) ${version#Quorvanta }" "" "$qcommand" --version

expect "an unknown option" 2 "" "quorv: unknown option '--colour'
Try 'quorv --help' for more information." "$quorv" --colour --help
expect "an argument quorv does not take" 2 "" "quorv: unexpected argument 'C:\\MENU'
Try 'quorv --help' for more information." "$quorv" "$scratch" 'C:\MENU'
expect "a bad option of qcommand" 2 "" "qcommand: unknown option '-x'
Try 'qcommand --help' for more information." "$qcommand" -x
ln -s "$quorv" "$scratch/menu"
expect "quorv by another name" 2 "" "menu: unknown option '--colour'
Try 'menu --help' for more information." "$scratch/menu" --colour

# expect_on_terminal DESCRIPTION EXIT-CODE STDERR COMMAND...: the same on a pseudo terminal,
# its standard error kept apart; nothing else reaches the terminal. script runs the line with
# $SHELL, and the quoting is bash's ($'...' for a control byte), which dash takes literally.
# The terminal's type is set, as a terminal's is, whatever the test was started with.
expect_on_terminal() {
    local description=$1 code=$2 err=$3
    shift 3
    expect "$description" "$code" "" "" env SHELL="$BASH" TERM=xterm \
        script -qec "$(printf '%q ' "$@") 2>'$scratch/terminal-err'" /dev/null
    [ "$(cat "$scratch/terminal-err")" = "$err" ] ||
        fail "$description: standard error: $(cat "$scratch/terminal-err")"
}

# Without a terminal, for input or for output, nothing is made: no menu file where it was
# started, none of the user's, no session.
expect "no terminal" 1 "" "quorv: standard input and output must be a terminal" \
    env HOME="$scratch/home" "$quorv"
expect_on_terminal "no terminal for the output" 1 \
    "quorv: standard input and output must be a terminal" \
    sh -c "HOME='$scratch/home' '$quorv' >'$scratch/listing'"
[ ! -s "$scratch/listing" ] || fail "written to the output: $(cat -v "$scratch/listing")"
[ -z "$(ls -A "$scratch/run")" ] || fail "left where it was started: $(ls -A "$scratch/run")"
[ ! -e "$scratch/home" ] || fail "the user's menu was made without a terminal"

# The session quorv starts refuses a current directory on no drive, signed quorv; an unset
# TERM is refused before anything starts.
expect_on_terminal "the session's refusal" 1 \
    "quorv: Path not found: the current directory is on no drive of QUORV_DRIVES" \
    env QUORV_DRIVES="C=$scratch/nowhere" "$quorv"
expect_on_terminal "a directory that is not there" 1 \
    "quorv: C:\\MENU: No such file or directory" "$quorv" 'C:\MENU'
# What the user or the environment gave reaches the terminal with its control bytes escaped.
expect_on_terminal "a directory named with an escape sequence" 1 \
    'quorv: C:\MENU\x1B[2J: No such file or directory' "$quorv" "C:\\MENU"$'\e'"[2J"
expect_on_terminal "a palette it does not know" 1 \
    "quorv: QUORV_PALETTE: \"vga\": expected pc or terminal" \
    env QUORV_PALETTE=vga QUORV_DRIVES="C=$scratch" "$quorv"
expect_on_terminal "TERM unset" 1 "quorv: TERM is not set, so the terminal's type is unknown" \
    env -u TERM QUORV_DRIVES="C=$scratch" "$quorv"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "a session left behind: $(ls -A "$scratch/tmp")"

for program in "$quorv" "$qcommand"; do
    name=$(basename "$program")
    "$program" --help >"$scratch/help" 2>&1 || fail "$name --help ends with $?"
    head -n 1 "$scratch/help" | grep -q "^Usage: $name " || fail "$name --help begins: $(head -n 1 "$scratch/help")"
    "$program" -h | cmp -s - "$scratch/help" || fail "$name -h is not --help"
done

[ "$failures" = 0 ] && echo "ok"
