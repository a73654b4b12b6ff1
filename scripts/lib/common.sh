# shellcheck shell=bash
# Shared by the scripts in scripts/: where the project is, messages, and
# running a step so that a signal reaches it. The scripts source the rest of
# scripts/lib/ as they need it: packages.sh (installing), build.sh (build
# folders) and platforms.sh (the tools', Windows and browser builds).

# CDPATH would make cd print the folder it found, and that would end up in the path.
ORBITKA_ROOT=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/../.." >/dev/null && pwd)
export ORBITKA_ROOT

say() { printf 'orbitka: %s\n' "$*" >&2; }

jobs_count() { nproc 2>/dev/null || echo 2; }

# quietly LOG COMMAND...: runs COMMAND with its output in the file LOG. When
# it fails, says which command failed and with what status, shows LOG, and
# returns that status: no step fails without a word.
quietly() {
    local log=$1 status=0
    shift
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        say "failed with status $status: $*"
        cat -- "$log" >&2
    fi
    return "$status"
}

# guarded COMMAND...: runs COMMAND as a child and waits for it, so that a
# SIGINT, SIGTERM or SIGHUP to the script reaches it too (bash would wait for
# a foreground child before acting on a signal). The child is sent SIGTERM
# (a background child of a script ignores SIGINT), cleans up after itself,
# and the script then ends with 128 + the signal it got: 130 for Ctrl-C.
guarded() {
    "$@" &
    local child=$! status=0 sig
    for sig in INT TERM HUP; do
        # shellcheck disable=SC2064 # the child's pid is fixed now
        trap "kill -TERM $child 2>/dev/null; wait $child; exit $((128 + $(kill -l "$sig")))" "$sig"
    done
    wait "$child" || status=$?
    trap - INT TERM HUP
    return "$status"
}

# display_opens: whether an X client can open $DISPLAY. Asks libX11 itself,
# through Python where it is there; without Python, assumes it can.
display_opens() {
    command -v python3 >/dev/null 2>&1 || return 0
    python3 - <<'PY'
import ctypes, ctypes.util, sys
name = ctypes.util.find_library("X11") or "libX11.so.6"
try:
    x11 = ctypes.CDLL(name)
except OSError:
    sys.exit(0)  # no libX11 to ask: let the program say what it finds
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if display:
    x11.XCloseDisplay(display)
sys.exit(0 if display else 1)
PY
}
