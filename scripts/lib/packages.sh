# shellcheck shell=bash disable=SC2034 # the lists are for the scripts that source this file
# The Debian packages each step needs, and installing those that are missing.

# Packages the build needs; the run needs Mesa's drivers besides.
BUILD_PACKAGES=(g++ cmake make pkgconf libdbus-1-dev libglut-dev libglu1-mesa-dev libgtk-3-dev libx11-dev libxi-dev python3 libgl1-mesa-dri)
# Running without a display: a virtual one, a window finder and a screenshot.
HEADLESS_PACKAGES=(xvfb xdotool x11-utils imagemagick python3)
# The native build's desktop checks: a window manager, xrdb for Xft.dpi, and
# a Wayland compositor with its Xwayland, strace for the system calls a
# frame makes, and a session bus with AT-SPI's, read as a screen reader does.
DESKTOP_PACKAGES=(openbox x11-xserver-utils weston xwayland strace dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0)
# Configuring a test build (build-tests/, build-sanitize/): GoogleTest, and
# Google Benchmark, which the test build compiles for the static analysis.
TEST_BUILD_PACKAGES=(googletest libgtest-dev libbenchmark-dev)
# Besides, by the label of the tests: static analysis, formatting, lint and
# the binary's hardening; the long runs; the packages and the release.
STATIC_PACKAGES=(clang-tidy clang-format cppcheck binutils pyflakes3 shellcheck eslint)
LONG_PACKAGES=(valgrind "${HEADLESS_PACKAGES[@]}")
DEB_PACKAGES=(binutils dpkg-dev desktop-file-utils lintian appstream man-db groff-base debhelper file rpm rpmlint
    autopkgtest xauth mmdebstrap debugedit mandoc diffoscope-minimal faketime msitools "${HEADLESS_PACKAGES[@]}")

# Making a release: the Debian package from debian/, and the archives.
RELEASE_PACKAGES=(build-essential debhelper libgtest-dev git xz-utils faketime msitools "${BUILD_PACKAGES[@]}")
# Cross-building for Windows, and running the result under Wine.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 wixl msitools faketime openbox "${HEADLESS_PACKAGES[@]}")
# Compiling to WebAssembly, and the page's checks in Chromium, Firefox and WebKitGTK.
WEB_PACKAGES=(emscripten node-acorn nodejs chromium chromium-driver firefox-esr webkit2gtk-driver python3-selenium python3-pil "${HEADLESS_PACKAGES[@]}")
# The tools that make the pictures and help the other platforms' builds.
TOOLS_PACKAGES=(libx11-dev "${HEADLESS_PACKAGES[@]}")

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
    apt_update "${run[@]}" || return 1
    local log
    log=$(mktemp)
    # Two scripts started together wait for each other's apt-get.
    quietly "$log" "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}" || { rm -f -- "$log"; return 1; }
    rm -f -- "$log"
}

# apt_update [sudo]: apt-get update, through sudo when given. apt-get waits
# for dpkg's lock when told to (DPkg::Lock::Timeout), but not for the lock on
# its package lists that another apt-get update holds: while that one is
# taken, tries again every two seconds, for up to ten minutes. Any other
# failure is one: says so, shows apt-get's output and returns its status.
apt_update() {
    local log status waited=0
    log=$(mktemp)
    while :; do
        status=0
        "$@" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq >"$log" 2>&1 ||
            status=$?
        if [ "$status" -ne 0 ] && grep -q '^E: Unable to lock directory' "$log" && [ "$waited" -lt 600 ]; then
            [ "$waited" -gt 0 ] || say "waiting for another apt-get update"
            sleep 2
            waited=$((waited + 2))
            continue
        fi
        break
    done
    if [ "$status" -ne 0 ]; then
        say "apt-get update failed with status $status"
    fi
    cat -- "$log" >&2
    rm -f -- "$log"
    return "$status"
}
