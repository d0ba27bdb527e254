# What a distribution's package holds besides the programs and the manual page: the copyright
# file (the licence, in Debian's machine-readable form) and the changelog, both in the
# documentation directory; and `cpack -G DEB` in the build tree, a Debian package of what
# `cmake --install` installs, its dependencies the packages of the libraries the programs
# link, as dpkg-shlibdeps finds them.

# The release the changelog names last is this project's version; its date is the manual
# page's.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
# Both files are read here, at configure time: a change to either configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog}
                                                               ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${changelog} changelog_lines)
list(GET changelog_lines 0 latest_entry)
if(NOT latest_entry MATCHES "^quorv \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog names '${latest_entry}' last, not ${PROJECT_VERSION}")
endif()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(LENGTH ${day} day_digits)
    if(day_digits EQUAL 1)
      set(day 0${day})
    endif()
    if(month LESS 10)
      set(month 0${month})
    endif()
    set(QUORV_RELEASE_DATE ${year}-${month}-${day})
    break()
  endif()
endforeach()
if(NOT QUORV_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: the latest entry has no date")
endif()

set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorv)
set(packaged ${PROJECT_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${packaged}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${changelog} ${packaged}/changelog
  COMMAND gzip -9nf ${packaged}/changelog
  DEPENDS ${changelog}
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${packaged}/changelog.gz)
install(FILES ${packaged}/changelog.gz DESTINATION ${doc_dir})

# The copyright file made from LICENSE, which holds the one copy of the licence's text and
# its copyright notice.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no copyright notice")
endif()
set(copyright_holders ${CMAKE_MATCH_1})
string(FIND "${licence}" "Permission is hereby granted" licence_start)
string(SUBSTRING "${licence}" ${licence_start} -1 licence_text)
string(STRIP "${licence_text}" licence_text)
string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REGEX REPLACE "\n" "\n " licence_text "${licence_text}")
file(CONFIGURE OUTPUT ${packaged}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: quorv

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${licence_text}
" @ONLY)
install(FILES ${packaged}/copyright DESTINATION ${doc_dir})

set(QUORV_MAINTAINER "Quorvanta developers <quorvanta@example.org>" CACHE STRING
  "The package's maintainer, a name and an address")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorv)
set(CPACK_PACKAGE_VENDOR "the Quorvanta developers")
set(CPACK_PACKAGE_CONTACT ${QUORV_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "character-mode program menu")
set(CPACK_PACKAGE_DESCRIPTION "\
Quorvanta lists the programs of up to nine menus, kept in one file, and runs\n\
the one chosen in its own directory, coming back afterwards. Entries are added,\n\
changed and deleted in a maintenance window, and a key help panel lists the\n\
keys. A new user's first run makes a menu of their own with a shell, their\n\
editor, the manual page and a file listing.\n\
\n\
It is the menu of an MS-DOS machine rebuilt for Linux terminals, byte for byte\n\
where it touches files: DOS drives are host directories, and a small command\n\
interpreter of its own carries out the batch file of a launch.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
