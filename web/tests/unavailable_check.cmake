# What the browser's GL lacks is a compile error that names the function,
# and what it has compiles: two one-line programs through the browser
# build's own compiler and headers.
#   cmake -DCOMPILER=em++ -DINCLUDES="dir;dir" -DSCRATCH=dir -P unavailable_check.cmake

set(flags -fsyntax-only)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
file(MAKE_DIRECTORY "${SCRATCH}")

# name: what the program calls; ok: whether it must compile.
function(compile name call ok)
  set(source "${SCRATCH}/${name}.cpp")
  file(WRITE "${source}" "#include <GL/glut.h>\nvoid use() { ${call}; }\n")
  execute_process(COMMAND ${COMPILER} ${flags} "${source}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(ok AND NOT status EQUAL 0)
    message(FATAL_ERROR "${call} should compile, and did not:\n${out}")
  endif()
  if(NOT ok AND status EQUAL 0)
    message(FATAL_ERROR "${call} compiled: it should be an error that names ${name}")
  endif()
  if(NOT ok AND NOT out MATCHES "'${name}' is unavailable: ${name} is not part of the browser's OpenGL 1.1")
    message(FATAL_ERROR "${call} failed without naming ${name} as unavailable:\n${out}")
  endif()
endfunction()

compile(glScalef "glScalef(2, 2, 2); glBegin(GL_QUAD_STRIP); glEnd(); gluOrtho2D(0, 1, 0, 1)" TRUE)
compile(glAccum "glAccum(GL_LOAD, 1)" FALSE)
compile(gluSphere "gluSphere(nullptr, 1, 8, 8)" FALSE)
