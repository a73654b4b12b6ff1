# Shared by the scripts in scripts/: where the project is, and installing the
# Debian packages a step needs where they are missing.

ORBITKA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export ORBITKA_ROOT

# Packages the build needs; the run needs Mesa's drivers besides.
BUILD_PACKAGES=(g++ cmake make freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri)
# Running without a display: a virtual one, a window finder and a screenshot.
HEADLESS_PACKAGES=(xvfb xdotool x11-utils imagemagick python3)
# The unit tests, and the end-to-end ones on a virtual display.
TEST_PACKAGES=(googletest libgtest-dev libx11-dev "${HEADLESS_PACKAGES[@]}"
    clang-tidy clang-format cppcheck valgrind binutils dpkg-dev desktop-file-utils)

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
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

jobs_count() { nproc 2>/dev/null || echo 2; }
