# The source route's uninstall: an install into a scratch DESTDIR, then the
# uninstall target's script, leaves no file and no folder of ours.
#   cmake -DBUILD=DIR -DSCRATCH=DIR -DSCRIPT=packaging/uninstall.cmake -P uninstall_check.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH} ${CMAKE_COMMAND} --install ${BUILD}
  RESULT_VARIABLE status OUTPUT_QUIET)
file(GLOB_RECURSE installed "${SCRATCH}/*")
list(LENGTH installed count)
if(NOT status EQUAL 0 OR count LESS 10)
  message(FATAL_ERROR "the install put ${count} files in place (status ${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH} ${CMAKE_COMMAND}
  -DMANIFEST=${BUILD}/install_manifest.txt -P ${SCRIPT} RESULT_VARIABLE status OUTPUT_QUIET)
# Every file is ours; of the folders, those named for us.
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${SCRATCH}" "${SCRATCH}/*")
list(FILTER left INCLUDE REGEX "(^|/)[^/]*orbitka[^/]*$|\\.[a-z0-9]+$")
if(NOT status EQUAL 0 OR left)
  message(FATAL_ERROR "after the uninstall (status ${status}), left: ${left}")
endif()
message(STATUS "installed ${count} files; the uninstall left none of them, and no folder of ours")
file(REMOVE_RECURSE "${SCRATCH}")
