# The builds that other platforms' steps share: the native tools, Windows
# (mingw-w64) and the browser (Emscripten). Needs build.sh.

# build_tools: the native tools (build-tools/), and GLUT's solids recorded
# from the system's freeglut into build-tools/solids.cpp for the platforms
# that have no GLUT of their own.
build_tools() {
    local tools="$ORBITKA_ROOT/build-tools"
    configure_and_build "$tools" all -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DORBITKA_TOOLS=ON
    if [ ! "$tools/solids.cpp" -nt "$tools/tools/capture_solids" ]; then
        guarded python3 "$ORBITKA_ROOT/scripts/lib/session.py" with-display --timeout 120 -- \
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
