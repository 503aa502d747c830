# Installation and the Debian package. `cmake --install build --prefix P`
# lays the programs out as the filesystem hierarchy wants them:
#   P/bin/pelmoran, P/bin/pelmoran-sim   stripped, as the distribution
#                                strips them (symbols, .comment, .note)
#   P/share/pelmoran/            what the program ships: resources (pelmoran.pmr,
#                                art/), language files, help pages; it finds
#                                them from its own folder as ../share/pelmoran
#                                (platform/win/ProgramFiles.h), so the folder
#                                names here are fixed, not GNUInstallDirs'
#   P/share/applications/pelmoran.desktop, P/share/icons/hicolor/*/apps/pelmoran.png
#   P/share/man/man1/            every docs/man/*.1, compressed
#   P/share/doc/pelmoran/        the README for the installed programs, its
#                                picture, the copyright file and the
#                                package's changelog
#   P/share/lintian/overrides/pelmoran  why lintian's remarks left do not apply
# `cpack -G DEB` in the build folder packs the same under /usr into
# pelmoran_<version>-<revision>_<arch>.deb, whose dependencies dpkg-shlibdeps
# computes from the libraries the programs link, with the font the program's
# first screen needs. Test programs are never installed.
set(PELMORAN_SHARE share/pelmoran)
set(PELMORAN_DOC share/doc/pelmoran)
set(PELMORAN_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)
# The package's revision of the program's version (Debian's "-1").
set(PELMORAN_PACKAGE_REVISION 1)
set(PELMORAN_PACKAGE_VERSION ${PROJECT_VERSION}-${PELMORAN_PACKAGE_REVISION})
set(PELMORAN_MAINTAINER "Pelmoran maintainers <maintainers@users.noreply.c-seed-357d8e65.example>"
    CACHE STRING "The package's Maintainer, \"Name <address>\"")

function(pelmoran_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION bin)
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
    --remove-section=.note --strip-unneeded
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:${target}>\"
    COMMAND_ERROR_IS_FATAL ANY)")
endfunction()

# A file compressed for the package at build time.
function(pelmoran_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -D IN=${source} -D OUT=${output}
            -P ${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake)
  set_property(GLOBAL APPEND PROPERTY PELMORAN_PACKAGE_FILES ${output})
endfunction()

if(TARGET pelmoran)
  pelmoran_install_program(pelmoran)
  install(FILES resources/pelmoran.pmr DESTINATION ${PELMORAN_SHARE})
  install(DIRECTORY resources/art DESTINATION ${PELMORAN_SHARE})
  # The program folder's files; the Equations folder is made only where the
  # program may write (a build folder, or the user's data folder).
  install(DIRECTORY resources/program/ DESTINATION ${PELMORAN_SHARE})
  install(FILES app/pelmoran.desktop DESTINATION share/applications)
  install(DIRECTORY ${PELMORAN_ICON_DIR}/ DESTINATION share/icons/hicolor)
endif()
if(TARGET pelmoran-sim)
  pelmoran_install_program(pelmoran-sim)
endif()

# The manual pages, whichever program's they are.
file(GLOB PELMORAN_MAN_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1)
# A page names the version as @PROJECT_VERSION@ and its date as
# @PELMORAN_RELEASE_DATE@.
foreach(page IN LISTS PELMORAN_MAN_PAGES)
  get_filename_component(name ${page} NAME)
  configure_file(${page} ${PELMORAN_PACKAGE_DIR}/man/${name} @ONLY)
  pelmoran_gzip(${PELMORAN_PACKAGE_DIR}/man/${name} ${PELMORAN_PACKAGE_DIR}/man/${name}.gz)
  install(FILES ${PELMORAN_PACKAGE_DIR}/man/${name}.gz DESTINATION share/man/man1)
endforeach()

# The README of the installed programs: the parts of README.md between
# <!-- installed --> and <!-- /installed -->, which name the programs as
# installed, never a build folder's path.
add_custom_command(OUTPUT ${PELMORAN_PACKAGE_DIR}/README.md
  COMMAND ${CMAKE_COMMAND} -D IN=${PROJECT_SOURCE_DIR}/README.md
          -D OUT=${PELMORAN_PACKAGE_DIR}/README.md
          -P ${PROJECT_SOURCE_DIR}/cmake/InstalledReadme.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/InstalledReadme.cmake)
set_property(GLOBAL APPEND PROPERTY PELMORAN_PACKAGE_FILES ${PELMORAN_PACKAGE_DIR}/README.md)

configure_file(cmake/package/copyright ${PELMORAN_PACKAGE_DIR}/copyright @ONLY)
configure_file(cmake/package/changelog.Debian ${PELMORAN_PACKAGE_DIR}/changelog.Debian @ONLY)
pelmoran_gzip(${PELMORAN_PACKAGE_DIR}/changelog.Debian
              ${PELMORAN_PACKAGE_DIR}/changelog.Debian.gz)
get_property(package_files GLOBAL PROPERTY PELMORAN_PACKAGE_FILES)
add_custom_target(pelmoran_package_files ALL DEPENDS ${package_files})

install(FILES ${PELMORAN_PACKAGE_DIR}/README.md ${PELMORAN_PACKAGE_DIR}/copyright
              ${PELMORAN_PACKAGE_DIR}/changelog.Debian.gz DESTINATION ${PELMORAN_DOC})
install(FILES docs/main-window.png DESTINATION ${PELMORAN_DOC}/docs)
install(FILES cmake/package/lintian-overrides DESTINATION share/lintian/overrides
        RENAME pelmoran)

set(CPACK_PACKAGE_NAME pelmoran)
set(CPACK_PACKAGE_VENDOR "The Pelmoran developers")
set(CPACK_PACKAGE_CONTACT "${PELMORAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "waveform editor for arbitrary-waveform generators and oscilloscopes")
set(CPACK_PACKAGE_DESCRIPTION
    "Pelmoran makes, edits and processes waveforms (drawing, equations, standard\n"
    "shapes, filters, windows), keeps them in CSV, BIN and DAT files, sends them\n"
    "to arbitrary-waveform generators, reads them back and imports oscilloscope\n"
    "channels over USBTMC, raw USB and VXI-11. pelmoran-sim plays a generator or\n"
    "an oscilloscope for trying it without hardware.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PELMORAN_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program starts in Chinese: without a font that has its glyphs every
# menu and label is a row of empty boxes; Qt's own dialogs (Open, Save,
# Print) take their Chinese from Qt's translations. dpkg-shlibdeps adds the
# libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
# The Help command opens its pages with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The simulator registers with rpcbind, run by a user without the right to
# port 111.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "rpcbind")
include(CPack)
