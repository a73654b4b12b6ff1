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
      --build ${CMAKE_BINARY_DIR} --root ${PROJECT_SOURCE_DIR} --folders ${arg_FOLDERS} --skip ${arg_SKIP} --jobs 4)
    set_tests_properties(static.${tool} PROPERTIES LABELS static SKIP_RETURN_CODE 77 PROCESSORS 4 TIMEOUT 900)
  endforeach()
endfunction()
