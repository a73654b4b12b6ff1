# Read by cpack for each generator. The Debian package is built from debian/,
# which names its dependencies and passes lintian; CPack's would differ from it.
if(CPACK_GENERATOR STREQUAL "DEB")
  message(FATAL_ERROR "orbitka's Debian package is built from debian/: run `dpkg-buildpackage -us -uc -b` "
    "in the source folder (see the README's Install section)")
endif()
