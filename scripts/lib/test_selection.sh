# shellcheck shell=bash
# Which build folders, and which packages, the tests that scripts/test runs
# need: read off ctest's label options. Needs packages.sh.

# The folders scripts/test runs, in this order, and the labels of their tests.
TEST_FOLDERS=(build-tests build-sanitize build-windows build-web)
declare -A FOLDER_LABELS=([build-tests]="unit e2e harness static package long"
    [build-sanitize]="unit sanitize long" [build-windows]="windows static"
    [build-web]="web web-chromium web-firefox web-webkit static")

# test_packages FOLDER LABEL: the packages that building FOLDER and running
# its tests of LABEL need, one a line.
test_packages() {
    local base extra=()
    case $1 in
        build-windows) base=("${BUILD_PACKAGES[@]}" "${TOOLS_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}") ;;
        build-web) base=("${BUILD_PACKAGES[@]}" "${TOOLS_PACKAGES[@]}" "${WEB_PACKAGES[@]}") ;;
        *) base=("${BUILD_PACKAGES[@]}" "${TEST_BUILD_PACKAGES[@]}") ;;
    esac
    case $2 in
        e2e) extra=("${HEADLESS_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}") ;;
        # The sanitized session iconifies the window under openbox.
        sanitize) extra=("${HEADLESS_PACKAGES[@]}" openbox) ;;
        # The scripts' checks run scripts/run, interrupt the long runs and
        # check the build types' hardening.
        harness) extra=("${LONG_PACKAGES[@]}" binutils dpkg-dev) ;;
        static) extra=("${STATIC_PACKAGES[@]}") ;;
        # Memcheck drives the menu under openbox, as the sanitized session does.
        long) extra=("${LONG_PACKAGES[@]}" openbox) ;;
        package) extra=("${DEB_PACKAGES[@]}") ;;
    esac
    printf '%s\n' "${base[@]}" "${extra[@]}"
}

# select_tests CTEST_ARG...: sets SELECTED_FOLDERS and SELECTED_PACKAGES to
# the folders whose tests ctest would run with those arguments, and the
# packages they need. ctest runs a test when its label matches every -L and
# no -LE. Names (-R, -E, -I) select within the folders that labels leave:
# a folder configured since the CMake files last changed is asked which of
# its tests they select (ctest -N) and left out when none; any other has to
# be configured to know, and stays in.
select_tests() {
    local includes=() excludes=() args=("$@") by_name=no i
    for ((i = 0; i < ${#args[@]}; i++)); do
        case ${args[i]} in
            -L | --label-regex) includes+=("${args[i + 1]:-}"); i=$((i + 1)) ;;
            --label-regex=*) includes+=("${args[i]#*=}") ;;
            -LE | --label-exclude) excludes+=("${args[i + 1]:-}"); i=$((i + 1)) ;;
            --label-exclude=*) excludes+=("${args[i]#*=}") ;;
            -R | -E | -I | --tests-regex | --exclude-regex | --tests-information) by_name=yes ;;
        esac
    done
    SELECTED_FOLDERS=()
    SELECTED_PACKAGES=()
    UNCONFIGURED_FOLDERS=()
    # shellcheck disable=SC2034 # for scripts/test
    BY_NAME=$by_name
    local folder label pattern wanted packages
    for folder in "${TEST_FOLDERS[@]}"; do
        wanted=()
        for label in ${FOLDER_LABELS[$folder]}; do
            for pattern in "${includes[@]}"; do
                [[ $label =~ $pattern ]] || continue 2
            done
            for pattern in "${excludes[@]}"; do
                [[ $label =~ $pattern ]] && continue 2
            done
            wanted+=("$label")
        done
        [ ${#wanted[@]} -gt 0 ] || continue
        if [ "$by_name" = yes ]; then
            if configured_since_the_cmake_files "$ORBITKA_ROOT/$folder"; then
                [ "$(tests_selected_in "$ORBITKA_ROOT/$folder" "$@")" != 0 ] || continue
            else
                UNCONFIGURED_FOLDERS+=("$folder")
            fi
        fi
        SELECTED_FOLDERS+=("$folder")
        for label in "${wanted[@]}"; do
            packages=$(test_packages "$folder" "$label")
            mapfile -t -O "${#SELECTED_PACKAGES[@]}" SELECTED_PACKAGES <<<"$packages"
        done
    done
    [ ${#SELECTED_PACKAGES[@]} -eq 0 ] || mapfile -t SELECTED_PACKAGES < <(printf '%s\n' "${SELECTED_PACKAGES[@]}" | sort -u)
}

# configured_since_the_cmake_files FOLDER: whether FOLDER was configured
# after the last change to the CMake files, so that its list of tests is
# what a build would make it. (The Makefiles' generator rewrites
# CMakeFiles/Makefile.cmake at every configure.)
configured_since_the_cmake_files() {
    local stamp=$1/CMakeFiles/Makefile.cmake newer
    [ -f "$1/CTestTestfile.cmake" ] && [ -f "$stamp" ] || return 1
    newer=$(find "$ORBITKA_ROOT" \( -path "$ORBITKA_ROOT/build*" -o -name .git -o -name node_modules \) -prune -o \
        \( -name CMakeLists.txt -o -name '*.cmake' \) -newer "$stamp" -print -quit)
    [ -z "$newer" ]
}

# tests_selected_in FOLDER CTEST_ARG...: how many of the tests configured in
# FOLDER ctest would run with those arguments.
tests_selected_in() {
    local folder=$1 listed
    shift
    listed=$(ctest -N --test-dir "$folder" "$@" 2>/dev/null) || true
    listed=$(sed -n 's/^Total Tests: *//p' <<<"$listed")
    echo "${listed:-0}"
}
