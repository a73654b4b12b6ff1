# A test that ends its process before GoogleTest finishes fails, whatever the
# status, under the tests' own main; a death test still ends only its child.
#   cmake -DTESTS=early_end_tests -P early_end_check.cmake
set(failures "")
foreach(test ExitWithStatusZeroHalfWay QuickExitHalfWay)
  execute_process(COMMAND ${TESTS} --gtest_filter=EarlyEnd.${test} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(status EQUAL 0 OR NOT err MATCHES "EarlyEnd.${test}: the process ended before GoogleTest finished")
    string(APPEND failures "EarlyEnd.${test} passed for its early end: status ${status}, stderr '${err}'\n")
  else()
    message(STATUS "EarlyEnd.${test}: failed with status ${status}, as it must")
  endif()
endforeach()
execute_process(COMMAND ${TESTS} --gtest_filter=EarlyEnd.ADeathTestEndsOnlyItsChild OUTPUT_VARIABLE out ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "\\[  PASSED  \\] 1 test")
  string(APPEND failures "EarlyEnd.ADeathTestEndsOnlyItsChild failed: status ${status}, output '${out}${err}'\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
