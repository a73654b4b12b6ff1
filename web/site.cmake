# Lays out the site: cmake -DSOURCE=web -DPROGRAM=orbitka.js -DSITE=site [-DNAME=name] -P site.cmake
#
# With NAME, the page is another GLUT program's: named so in its title,
# heading, description and picture, and told of it without Orbitka's menu.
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
if(DEFINED NAME AND NOT NAME STREQUAL "Orbitka")
  string(REGEX REPLACE "[&<>\"\\]" "" name "${NAME}") # a file's name: nothing of it read as markup
  foreach(text
      "<title>Orbitka</title>|<title>${name}</title>"
      "<h1 class=\"visually-hidden\">Orbitka</h1>|<h1 class=\"visually-hidden\">${name}</h1>"
      "aria-label=\"Orbitka, [^\"]*\"|aria-label=\"${name}, a GLUT program's window\""
      "<meta name=\"description\" content=\"[^\"]*\">|<meta name=\"description\" content=\"${name}, a GLUT program in OpenGL, in the browser.\">"
      "<p id=\"status\" role=\"status\">[^<]*</p>|<p id=\"status\" role=\"status\">Right-click the picture, press and hold it, or press Shift+F10 for the program's menu, where it has one.</p>"
      "<p>Orbitka is|<p>${name} is")
    string(FIND "${text}" "|" bar)
    string(SUBSTRING "${text}" 0 ${bar} pattern)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${text}" ${bar} -1 replacement)
    string(REGEX MATCH "${pattern}" found "${index}")
    if(NOT found)
      message(FATAL_ERROR "index.html has no ${pattern} to name ${name} in")
    endif()
    string(REGEX REPLACE "${pattern}" "${replacement}" index "${index}")
  endforeach()
endif()
refer("${index}" page.js ${script} index)
refer("${index}" orbitka.css ${style} index)
write_if_different(${SITE}/index.html "${index}")
