# Shared by the scripts in scripts/: where the project is, and installing the
# Debian packages a step needs where they are missing.

# CDPATH would make cd print the folder it found, and that would end up in the path.
ORBITKA_ROOT=$(CDPATH='' cd -- "$(dirname -- "${BASH_SOURCE[0]}")/../.." >/dev/null && pwd)
export ORBITKA_ROOT

# Packages the build needs; the run needs Mesa's drivers besides.
BUILD_PACKAGES=(g++ cmake make freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri)
# Running without a display: a virtual one, a window finder and a screenshot.
HEADLESS_PACKAGES=(xvfb xdotool x11-utils imagemagick python3)
# The unit tests, and the end-to-end ones on a virtual display.
TEST_PACKAGES=(googletest libgtest-dev libx11-dev "${HEADLESS_PACKAGES[@]}"
    clang-tidy clang-format cppcheck valgrind binutils dpkg-dev desktop-file-utils lintian appstream man-db groff-base)

# Cross-building for Windows, and running the result under Wine.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 "${HEADLESS_PACKAGES[@]}")
# Compiling to WebAssembly, and the page's checks in a headless Chromium.
WEB_PACKAGES=(emscripten node-acorn nodejs chromium chromium-driver python3-selenium python3-pil "${HEADLESS_PACKAGES[@]}")
# The tools that make the pictures and help the other platforms' builds.
TOOLS_PACKAGES=(libx11-dev "${HEADLESS_PACKAGES[@]}")

say() { printf 'orbitka: %s\n' "$*" >&2; }

# ensure_packages PKG...: installs those of PKG that are not installed, with
# apt-get as root, else through sudo; where neither can be done, prints the
# one line to run and stops.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
        say "this needs: ${missing[*]}; install them with your system's package manager"
        exit 1
    fi
    local run=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            run=(sudo)
        else
            say "missing packages; as root, run:"
            printf '  %s\n' "$line" >&2
            exit 1
        fi
    fi
    say "installing ${missing[*]}"
    # Two scripts started together wait for each other's apt-get.
    local wait_lock=(-o DPkg::Lock::Timeout=600)
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" update -qq
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# lock_build_dir DIR: takes DIR's lock, waiting while another script holds it,
# so that two scripts configuring or building one folder take turns. Held
# until unlock_build_dir or the script's end.
lock_build_dir() {
    mkdir -p -- "$1"
    exec 9>"$1/.orbitka.lock"
    if ! flock -n 9; then
        say "waiting for another build in $1"
        flock 9
    fi
}
unlock_build_dir() { exec 9>&-; }

# configure_and_build DIR TARGET CMAKE_OPTION...: configures DIR and builds
# TARGET ("all" for everything) under DIR's lock, leaving the lock held.
configure_and_build() {
    local dir=$1 target=$2
    shift 2
    lock_build_dir "$dir"
    cmake -S "$ORBITKA_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" --target "$target" -j "$(jobs_count)" >/dev/null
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

# build_tools: the native tools (build-tools/), and GLUT's solids recorded
# from the system's freeglut into build-tools/solids.cpp for the platforms
# that have no GLUT of their own.
build_tools() {
    local tools="$ORBITKA_ROOT/build-tools"
    configure_and_build "$tools" all -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DORBITKA_TOOLS=ON
    if [ ! "$tools/solids.cpp" -nt "$tools/tools/capture_solids" ]; then
        guarded python3 "$ORBITKA_ROOT/tests/e2e/xsession.py" with-display --timeout 120 -- \
            "$tools/tools/capture_solids" "$tools/solids.cpp" 2>/dev/null
    fi
    unlock_build_dir
}

# build_windows: orbitka.exe, its checks and its zip in build-windows/,
# cross-built with mingw-w64. Leaves build-windows/ locked.
build_windows() {
    build_tools
    configure_and_build "$ORBITKA_ROOT/build-windows" all \
        -DCMAKE_TOOLCHAIN_FILE="$ORBITKA_ROOT/windows/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DORBITKA_SOLIDS_DATA="$ORBITKA_ROOT/build-tools/solids.cpp" -DORBITKA_NATIVE_TOOLS="$ORBITKA_ROOT/build-tools" \
        -DBUILD_TESTING=ON
}

# build_web: the site (build-web/site/) and its checks in build-web/, compiled
# with Emscripten. Leaves build-web/ locked.
build_web() {
    build_tools
    # emcc's JavaScript steps need Debian's acorn, which another node on the
    # PATH does not find by itself.
    local acorn
    acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
    [ -z "$acorn" ] || export NODE_PATH="$(dirname -- "$(dirname -- "$acorn")")${NODE_PATH:+:$NODE_PATH}"
    configure_and_build "$ORBITKA_ROOT/build-web" all \
        -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DORBITKA_SOLIDS_DATA="$ORBITKA_ROOT/build-tools/solids.cpp" \
        -DORBITKA_NATIVE_TOOLS="$ORBITKA_ROOT/build-tools" -DBUILD_TESTING=ON
}

jobs_count() { nproc 2>/dev/null || echo 2; }
