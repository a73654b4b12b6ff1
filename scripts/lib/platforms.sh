# shellcheck shell=bash
# The builds that other platforms' steps share: the native tools, Windows
# (mingw-w64) and the browser (Emscripten). Needs build.sh.
# ORBITKA_MAP_SOURCE_PATHS=ON (scripts/release sets it) leaves the source
# folder's path out of the Windows and browser builds.

# build_tools: the native tools (build-tools/), which the Windows and browser
# checks compare with; the builds themselves need neither them nor freeglut.
build_tools() {
    configure_and_build "$ORBITKA_ROOT/build-tools" all -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DORBITKA_TOOLS=ON
    unlock_build_dir
}

# build_windows [TARGET...]: orbitka.exe, its checks and its zip in
# build-windows/, cross-built with mingw-w64; or only TARGET..., e.g.
# "orbitka_release" (what the zip and the installer hold). Leaves
# build-windows/ locked.
build_windows() {
    configure_and_build "$ORBITKA_ROOT/build-windows" "${*:-all}" \
        -DCMAKE_TOOLCHAIN_FILE="$ORBITKA_ROOT/windows/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DORBITKA_NATIVE_TOOLS="$ORBITKA_ROOT/build-tools" -DBUILD_TESTING=ON \
        -DORBITKA_MAP_SOURCE_PATHS="${ORBITKA_MAP_SOURCE_PATHS:-OFF}"
}

# web_node_path: emcc's JavaScript steps need Debian's acorn, which another
# node on the PATH does not find by itself.
web_node_path() {
    local acorn
    acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
    if [ -n "$acorn" ]; then
        NODE_PATH="$(dirname -- "$(dirname -- "$acorn")")${NODE_PATH:+:$NODE_PATH}"
        export NODE_PATH
    fi
}

# build_web [TARGET...]: the site (build-web/site/) and its checks in
# build-web/, compiled with Emscripten; or only TARGET..., e.g. "site" (the
# site alone, without the npm modules of the checks). Leaves build-web/ locked.
build_web() {
    web_node_path
    configure_and_build "$ORBITKA_ROOT/build-web" "${*:-all}" \
        -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DORBITKA_NATIVE_TOOLS="$ORBITKA_ROOT/build-tools" -DBUILD_TESTING=ON \
        -DORBITKA_MAP_SOURCE_PATHS="${ORBITKA_MAP_SOURCE_PATHS:-OFF}"
}

# program_path FILE: FILE's absolute path, where it is a file; else says why and fails.
program_path() {
    if [ ! -f "$1" ]; then
        say "--program: no such file: $1"
        return 2
    fi
    realpath -- "$1"
}

# build_windows_program FILE: the single-file GLUT program FILE as an .exe in
# build-windows-program/program/, named after FILE, over the Windows build's
# GLUT. Leaves build-windows-program/ locked.
build_windows_program() {
    configure_and_build "$ORBITKA_ROOT/build-windows-program" program \
        -DCMAKE_TOOLCHAIN_FILE="$ORBITKA_ROOT/windows/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DORBITKA_PROGRAM="$1"
}

# build_web_program FILE: the single-file GLUT program FILE on a page of its
# own, build-web-program/program/index.html and its files. Leaves
# build-web-program/ locked.
build_web_program() {
    web_node_path
    configure_and_build "$ORBITKA_ROOT/build-web-program" program_site \
        -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DORBITKA_PROGRAM="$1"
}
