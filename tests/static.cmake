# orbitka_static_analysis(FOLDERS FOLDER... [SKIP FILE...]): clang-tidy and
# cppcheck over the files in FOLDERS that this build compiles, each with the
# build's own compile command; SKIP names the files there that another build
# analyses. Included by every platform's build.
function(orbitka_static_analysis)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "FOLDERS;SKIP")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  foreach(tool clang-tidy cppcheck)
    # A path, not the imported target, which a cross build would run through its emulator.
    add_test(NAME static.${tool} COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/static_check.py ${tool}
      --build ${CMAKE_BINARY_DIR} --root ${PROJECT_SOURCE_DIR} --folders ${arg_FOLDERS} --skip ${arg_SKIP})
    # It runs a process for each processor. Started first (COST), where
    # nothing waits on it, and two slots, not all: the checks beside it on a
    # display wait on their windows much of the time, and use what it leaves.
    set_tests_properties(static.${tool} PROPERTIES LABELS static SKIP_RETURN_CODE 77 PROCESSORS 2 COST 5000
      TIMEOUT 900)
  endforeach()
endfunction()

# orbitka_checks_listed(SCRIPT [PYTHON INTERPRETER] [LISTS FILE] CHECKS CHECK...):
# a test that the Python check script SCRIPT has exactly the checks CHECK...
# that the CMake file FILE (by default, the calling one) registers from it,
# one ctest test a check: a check that no list names would never run.
function(orbitka_checks_listed script)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PYTHON;LISTS" "CHECKS")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  if(NOT arg_PYTHON)
    set(arg_PYTHON ${Python3_EXECUTABLE})
  endif()
  list(REMOVE_DUPLICATES arg_CHECKS)
  get_filename_component(name ${script} NAME_WE)
  if(NOT arg_LISTS)
    set(arg_LISTS ${CMAKE_CURRENT_LIST_FILE})
  endif()
  file(RELATIVE_PATH lists ${PROJECT_SOURCE_DIR} ${arg_LISTS})
  add_test(NAME static.checks_listed.${name} COMMAND ${arg_PYTHON} ${PROJECT_SOURCE_DIR}/tests/checks_listed.py
    --script ${script} --lists ${lists} -- ${arg_CHECKS})
  set_tests_properties(static.checks_listed.${name} PROPERTIES LABELS static TIMEOUT 60)
endfunction()

# orbitka_spaced_build(LABEL [TARGETS TARGET...] OPTIONS CMAKE_OPTION...): a
# test that configures this build folder's configuration (OPTIONS) again and
# builds TARGETS (all by default) from a source tree and into a build folder
# whose paths have a space.
function(orbitka_spaced_build label)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TARGETS;OPTIONS")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  list(TRANSFORM arg_TARGETS PREPEND --target=)
  add_test(NAME build.from_a_spaced_path COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/spaced_build_check.py
    --source ${PROJECT_SOURCE_DIR} ${arg_TARGETS} -- ${arg_OPTIONS})
  set_tests_properties(build.from_a_spaced_path PROPERTIES LABELS ${label} TIMEOUT 900 PROCESSORS 2)
endfunction()
