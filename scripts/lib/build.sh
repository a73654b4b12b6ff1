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

# configure_and_build DIR TARGET CMAKE_OPTION...: configures DIR and builds
# TARGET ("all" for everything) under DIR's lock, leaving the lock held. The
# output goes to DIR/configure.log and DIR/build.log, and shows when a step fails.
configure_and_build() {
    local dir=$1 target=$2
    shift 2
    lock_build_dir "$dir"
    quietly "$dir/configure.log" cmake -S "$ORBITKA_ROOT" -B "$dir" "$@" || return
    quietly "$dir/build.log" cmake --build "$dir" --target "$target" -j "$(jobs_count)"
}
