# The Debian packages each step needs, and installing those that are missing.

# Packages the build needs; the run needs Mesa's drivers besides.
BUILD_PACKAGES=(g++ cmake make freeglut3-dev libglu1-mesa-dev libx11-dev python3 libgl1-mesa-dri)
# Running without a display: a virtual one, a window finder and a screenshot.
HEADLESS_PACKAGES=(xvfb xdotool x11-utils imagemagick python3)
# Configuring a test build (build-tests/, build-sanitize/): GoogleTest, and
# Google Benchmark, which the test build compiles for the static analysis.
TEST_BUILD_PACKAGES=(googletest libgtest-dev libbenchmark-dev)
# Besides, by the label of the tests: static analysis, formatting and the
# binary's hardening; the long runs; the packages and the release.
STATIC_PACKAGES=(clang-tidy clang-format cppcheck binutils)
LONG_PACKAGES=(valgrind "${HEADLESS_PACKAGES[@]}")
DEB_PACKAGES=(binutils dpkg-dev desktop-file-utils lintian appstream man-db groff-base debhelper file rpm rpmlint
    autopkgtest xauth mmdebstrap diffoscope-minimal faketime msitools "${HEADLESS_PACKAGES[@]}")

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
    # Two scripts started together wait for each other's apt-get.
    local wait_lock=(-o DPkg::Lock::Timeout=600)
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" update -qq
    local log
    log=$(mktemp)
    quietly "$log" "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" || { rm -f -- "$log"; return 1; }
    rm -f -- "$log"
}
