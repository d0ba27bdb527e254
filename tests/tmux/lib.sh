# Real-terminal tests in tmux. Source this file, then:
#
#   tmux_require                 # exit 77 (skipped) when tmux is missing
#   tmux_start                   # a private server, a shell in an 80 x 25 session
#   tmux_run COMMAND...          # type a command line into the shell and press Enter
#   tmux_keys KEY...             # tmux key names: M-h F10 PPage Enter C-q ...
#   tmux_literal TEXT            # bytes as typed, such as an xterm mouse report
#   tmux_resize COLUMNS ROWS
#   tmux_wait_for TEXT [SECONDS] # until TEXT shows (default 10 s); prints the screen if not
#   tmux_wait_gone TEXT [SECONDS]
#   tmux_wait_for_escaped TEXT [SECONDS] # TEXT with its colour escapes, as capture -e has it
#   tmux_wait_file PATH [SECONDS] # until the file PATH exists
#   tmux_capture [-e]            # the screen as text; -e keeps the colour escapes
#   tmux_format FORMAT           # a pane format, such as '#{alternate_on}'
#   tmux_fail MESSAGE            # print MESSAGE and the screen, exit 1
#
# The server is killed when the sourcing script exits: a script that sets an EXIT trap of its
# own (to remove its scratch files) calls tmux_stop in it, and tmux_start leaves it in place.

TMUX_PROMPT='ready$' # PS1 adds a space, which the screen capture trims

tmux_require() {
    if ! command -v tmux >/dev/null 2>&1; then
        echo "tmux not installed: skipped"
        exit 77
    fi
}

tmux_cmd() {
    tmux -u -L "$TMUX_SOCKET" -f "$TMUX_CONF" "$@"
}

tmux_stop() {
    [ -n "${TMUX_SOCKET:-}" ] && tmux_cmd kill-server >/dev/null 2>&1
    [ -n "${TMUX_CONF:-}" ] && rm -f "$TMUX_CONF"
}

trap tmux_stop EXIT

tmux_start() {
    TMUX_SOCKET="quorv-test-$$-$RANDOM"
    TMUX_CONF=$(mktemp)
    cat >"$TMUX_CONF" <<'EOF'
set -g default-terminal tmux-256color
set -s escape-time 0
set -g status off
EOF
    # A shell without the user's start-up files, with a prompt the tests can wait for.
    tmux_cmd new-session -d -s test -x 80 -y 25 \
        "env PS1='$TMUX_PROMPT ' LANG=C.UTF-8 bash --norc --noprofile" ||
        tmux_fail "tmux did not start"
    tmux_wait_for "$TMUX_PROMPT"
}

tmux_run() {
    tmux_cmd send-keys -t test -l "$*"
    tmux_cmd send-keys -t test Enter
}

tmux_keys() {
    tmux_cmd send-keys -t test "$@"
}

tmux_literal() {
    tmux_cmd send-keys -t test -l "$1"
}

tmux_resize() {
    tmux_cmd resize-window -t test -x "$1" -y "$2"
}

tmux_capture() {
    tmux_cmd capture-pane -t test -p "$@"
}

tmux_format() {
    tmux_cmd display-message -t test -p "$1"
}

tmux_fail() {
    echo "FAIL: $1" >&2
    echo "--- screen ---" >&2
    tmux_capture >&2 2>/dev/null
    echo "--------------" >&2
    exit 1
}

# Runs COMMAND every tenth of a second until it succeeds or SECONDS have passed.
tmux_poll() {
    local seconds=$1 tries
    shift
    tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Whether the screen shows TEXT; further arguments go to tmux_capture.
tmux_shows() {
    tmux_capture "${@:2}" | grep -qF -- "$1"
}

tmux_hides() {
    ! tmux_shows "$@"
}

tmux_wait_for() {
    tmux_poll "${2:-10}" tmux_shows "$1" || tmux_fail "\"$1\" did not show within ${2:-10} s"
}

tmux_wait_gone() {
    tmux_poll "${2:-10}" tmux_hides "$1" || tmux_fail "\"$1\" did not go within ${2:-10} s"
}

tmux_wait_for_escaped() {
    tmux_poll "${2:-10}" tmux_shows "$1" -e ||
        tmux_fail "$(printf %q "$1") did not show within ${2:-10} s"
}

tmux_wait_file() {
    tmux_poll "${2:-10}" test -e "$1" || tmux_fail "$1 did not appear within ${2:-10} s"
}
