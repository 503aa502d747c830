# Installation and the Debian package. `cmake --install build --prefix P`
# lays the programs out as the filesystem hierarchy wants them:
#   P/bin/pelmoran, P/bin/pelmoran-sim
#   P/share/pelmoran/            what the program ships: resources (pelmoran.pmr,
#                                art/), language files, help pages; it finds
#                                them from its own folder as ../share/pelmoran
#                                (platform/win/ProgramFiles.h), so the folder
#                                names here are fixed, not GNUInstallDirs'
#   P/share/applications/pelmoran.desktop, P/share/icons/hicolor/*/apps/pelmoran.png
#   P/share/doc/pelmoran/        README, its picture and the copyright file
# `cpack -G DEB` in the build folder packs the same under /usr into
# pelmoran_<version>_<arch>.deb, whose dependencies dpkg-shlibdeps computes
# from the libraries the programs link. Test programs are never installed.
set(PELMORAN_SHARE share/pelmoran)

if(TARGET pelmoran)
  install(TARGETS pelmoran RUNTIME DESTINATION bin)
  install(FILES resources/pelmoran.pmr DESTINATION ${PELMORAN_SHARE})
  install(DIRECTORY resources/art DESTINATION ${PELMORAN_SHARE})
  # The program folder's files; the Equations folder is made only where the
  # program may write (a build folder, or the user's data folder).
  install(DIRECTORY resources/program/ DESTINATION ${PELMORAN_SHARE})
  install(FILES app/pelmoran.desktop DESTINATION share/applications)
  install(DIRECTORY ${PELMORAN_ICON_DIR}/ DESTINATION share/icons/hicolor)
endif()
if(TARGET pelmoran-sim)
  install(TARGETS pelmoran-sim RUNTIME DESTINATION bin)
endif()
install(FILES README.md cmake/package/copyright DESTINATION share/doc/pelmoran)
install(FILES docs/main-window.png DESTINATION share/doc/pelmoran/docs)

set(CPACK_PACKAGE_NAME pelmoran)
set(CPACK_PACKAGE_VENDOR "The Pelmoran developers")
set(CPACK_PACKAGE_CONTACT "Pelmoran maintainers <maintainers@users.noreply.c-seed-357d8e65.example>")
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
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program starts in Chinese; the Help command opens its pages with
# xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, xdg-utils")
include(CPack)
