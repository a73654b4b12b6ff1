# shellcheck shell=bash
# Build folders: each configuration has its own, locked while a script uses it.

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

# configure_and_build DIR TARGETS CMAKE_OPTION...: configures DIR and builds
# TARGETS ("all" for everything, or names between spaces) under DIR's lock,
# leaving the lock held. The
# output goes to DIR/configure.log and DIR/build.log, and shows when a step fails.
# A folder configured before with the same options, and with no package
# installed or removed since (a tool found or lost), is only built: the build
# configures it again by itself when a CMake file or a file it reads changed.
configure_and_build() {
    local dir=$1 targets
    read -ra targets <<<"$2"
    shift 2
    lock_build_dir "$dir"
    if ! configured_alike "$dir" "$@"; then
        rm -f -- "$dir/.orbitka-configured"
        quietly "$dir/configure.log" cmake -S "$ORBITKA_ROOT" -B "$dir" "$@" || return
        configuration "$@" >"$dir/.orbitka-configured"
    fi
    # A target that a changed CMake file adds is unknown to the old Makefile
    # until the build has configured again, which building "all" does first.
    if [ "${targets[*]}" != all ]; then
        quietly "$dir/build.log" cmake --build "$dir" --target cmake_check_build_system || return
    fi
    quietly "$dir/build.log" cmake --build "$dir" --target "${targets[@]}" -j "$(jobs_count)"
}

# configured_alike DIR CMAKE_OPTION...: whether DIR's last configure, of
# this configuration, succeeded and was after the last change to the
# installed packages.
configured_alike() {
    local dir=$1 stamp=$1/.orbitka-configured packages=/var/lib/dpkg/status
    shift
    [ -f "$stamp" ] && [ -f "$dir/CMakeCache.txt" ] && [ -f "$dir/Makefile" ] || return 1
    [ -f "$packages" ] && [ "$packages" -nt "$stamp" ] && return 1
    [ "$(cat -- "$stamp")" = "$(configuration "$@")" ]
}

# configuration CMAKE_OPTION...: what a configure depends on besides the
# CMake files: the tree, the options, and the environment that the CMake
# files read (web/tests/ passes NODE_PATH on to its checks).
configuration() {
    printf '%s\n' "$ORBITKA_ROOT" "NODE_PATH=${NODE_PATH:-}" "$@"
}
