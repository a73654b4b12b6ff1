# Lays out the site: cmake -DSOURCE=web -DPROGRAM=orbitka.js -DSITE=site -P site.cmake
#
# The page's files keep their names, and every reference to one carries the
# first 16 hex digits of the SHA-256 of what it refers to (orbitka.js?v=...),
# so that a browser holding older files in its cache never pairs a new page
# with an old program: index.html names page.js's and orbitka.css's present
# content, page.js names orbitka.js's. Only index.html, which names them all,
# must be asked for anew (serve.py sends no-cache).

function(content_reference file out)
  file(SHA256 ${file} sum)
  get_filename_component(name ${file} NAME)
  string(SUBSTRING ${sum} 0 16 sum)
  set(${out} "${name}?v=${sum}" PARENT_SCOPE)
endfunction()

# Writes content to path only where it differs, keeping the time of a file that did not change.
function(write_if_different path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

# Replaces the one quoted reference to name in text with reference; an error where there is none.
function(refer text name reference out)
  string(FIND "${text}" "\"${name}\"" at)
  set(quote "\"")
  if(at EQUAL -1)
    string(FIND "${text}" "'${name}'" at)
    set(quote "'")
  endif()
  if(at EQUAL -1)
    message(FATAL_ERROR "no reference to ${name} to replace")
  endif()
  string(REPLACE "${quote}${name}${quote}" "${quote}${reference}${quote}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${SITE})
file(COPY_FILE ${PROGRAM} ${SITE}/orbitka.js ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCE}/orbitka.css ${SITE}/orbitka.css ONLY_IF_DIFFERENT)

content_reference(${SITE}/orbitka.js program)
file(READ ${SOURCE}/page.js page)
refer("${page}" orbitka.js ${program} page)
write_if_different(${SITE}/page.js "${page}")

content_reference(${SITE}/page.js script)
content_reference(${SITE}/orbitka.css style)
file(READ ${SOURCE}/index.html index)
refer("${index}" page.js ${script} index)
refer("${index}" orbitka.css ${style} index)
write_if_different(${SITE}/index.html "${index}")
