# The prepared drive C: of the program's terminal tests, on top of tests/tmux/lib.sh; skips
# the test (77) when tmux is missing.
#   make_drive            a temporary drive C: in $DRIVE, removed at exit, with C:\MENU
#   record FIELD...       one 150-byte menu record (description, menu, title, program,
#                         drive, path, parameters), each field padded to its width
#   start_menu QUORV      starts the menu in C:\MENU from the test's shell

make_drive() {
    DRIVE=$(mktemp -d)
    mkdir -p "$DRIVE/MENU"
    trap 'tmux_stop; rm -rf "$DRIVE"' EXIT
}

record() {
    printf '%-30.30s%-1.1s%-25.25s%-12.12s%-1.1s%-30.30s%-20.20s%-31s' "$1" "$2" "$3" "$4" "$5" "$6" "$7" ""
}

start_menu() {
    tmux_run "cd '$DRIVE/MENU' && QUORV_DRIVES='C=$DRIVE' PATH='$DRIVE/BIN:$PATH' '$1'; echo \"exit=\$?\""
}

source "$(dirname "${BASH_SOURCE[0]}")/../tmux/lib.sh"
tmux_require
