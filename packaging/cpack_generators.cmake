# Read by cpack for each generator. CPack makes the RPM only: the Debian
# package is built from debian/, which names its dependencies and passes
# lintian, and the source tarball is the commit's tracked files; CPack's would
# differ from both.
if(CPACK_GENERATOR STREQUAL "DEB")
  message(FATAL_ERROR "orbitka's Debian package is built from debian/: run `dpkg-buildpackage -us -uc -b` "
    "in the source folder (see the README's Install section)")
endif()
if(CPACK_SOURCE_INSTALLED_DIRECTORIES)
  message(FATAL_ERROR "orbitka's source tarball is the commit's tracked files: `scripts/release` makes it "
    "with git archive, or run `git archive --prefix=orbitka-VERSION/ HEAD`")
endif()
