# orbitka_third_party_notices(OUTPUT NEWLINE_STYLE PART...): the
# THIRD-PARTY-NOTICES file of a platform's package, made of the notices in
# packaging/notices/PART.txt of what that platform's program contains.
function(orbitka_third_party_notices output newline_style)
  set(text "Orbitka itself is under the MIT licence (LICENSE.txt). The program in this
package also contains the following software of others, under these notices.
")
  foreach(part IN LISTS ARGN)
    set(file ${PROJECT_SOURCE_DIR}/packaging/notices/${part}.txt)
    file(READ ${file} notice)
    string(APPEND text "\n\n${notice}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  endforeach()
  # Rewritten only when it changes, so that nothing is rebuilt for nothing.
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY NEWLINE_STYLE ${newline_style})
endfunction()
