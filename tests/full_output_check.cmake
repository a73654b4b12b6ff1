# --help and --version fail, with a message, where their output cannot be
# written, and succeed where it can.
#   cmake -DBINARY=orbitka -DSCRATCH=DIR -P full_output_check.cmake
set(failures "")
foreach(option --help --version)
  execute_process(COMMAND ${BINARY} ${option} OUTPUT_FILE /dev/full ERROR_VARIABLE complaint RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT complaint MATCHES "^orbitka: cannot write ")
    string(APPEND failures "${option} >/dev/full: status ${status}, stderr '${complaint}'\n")
  endif()
  execute_process(COMMAND ${BINARY} ${option} OUTPUT_FILE ${SCRATCH}/out.txt ERROR_VARIABLE complaint RESULT_VARIABLE status)
  file(SIZE ${SCRATCH}/out.txt written)
  if(NOT status EQUAL 0 OR NOT complaint STREQUAL "" OR written EQUAL 0)
    string(APPEND failures "${option} >file: status ${status}, ${written} bytes, stderr '${complaint}'\n")
  endif()
  message(STATUS "${option}: full device refused, file written")
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
