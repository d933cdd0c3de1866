# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, as Debian lays out games, and the Debian package made from
# the same rules (`cpack -G DEB`). The folders are set in the top CMakeLists.txt.
set(SKYVORDEN_APP_ID "io.github.skyvorden.Skyvorden")
set(SKYVORDEN_HOMEPAGE "https://skyvorden.github.io" CACHE STRING
    "Where the game is published; the metainfo's screenshot is looked for under it")
set(SKYVORDEN_SCREENSHOT_URL "${SKYVORDEN_HOMEPAGE}/screenshots/wave.png")
set(SKYVORDEN_RELEASE_DATE "2027-01-02")

set(prefix ${CMAKE_INSTALL_PREFIX})
set(SKYVORDEN_PROGRAM_FULLDIR ${prefix}/${SKYVORDEN_INSTALL_PROGRAMDIR})
set(SKYVORDEN_DATA_FULLDIR ${prefix}/${SKYVORDEN_INSTALL_DATADIR})
set(SKYVORDEN_DOC_FULLDIR ${CMAKE_INSTALL_FULL_DATADIR}/doc/skyvorden)
set(SKYVORDEN_LAUNCHER ${prefix}/${SKYVORDEN_INSTALL_GAMESDIR}/skyvorden)
# The launcher finds the program from where it lies itself, so a prefix moved after the build
# (a staging folder, a test's) works too.
file(RELATIVE_PATH SKYVORDEN_LAUNCHER_TO_PROGRAM ${prefix}/${SKYVORDEN_INSTALL_GAMESDIR}
     ${SKYVORDEN_PROGRAM_FULLDIR})

set(dist_in ${CMAKE_SOURCE_DIR}/dist)
set(dist ${CMAKE_BINARY_DIR}/dist)
configure_file(${dist_in}/skyvorden.in ${dist}/skyvorden @ONLY)
configure_file(${dist_in}/skyvorden.desktop.in ${dist}/${SKYVORDEN_APP_ID}.desktop @ONLY)
configure_file(${dist_in}/skyvorden.metainfo.xml.in ${dist}/${SKYVORDEN_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist_in}/skyvorden.6.in ${dist}/skyvorden.6 @ONLY)

# Debian keeps man pages compressed; -n leaves the build's time out of the file.
add_custom_command(OUTPUT ${dist}/skyvorden.6.gz
  COMMAND gzip -9 -n -k -f ${dist}/skyvorden.6
  DEPENDS ${dist_in}/skyvorden.6.in VERBATIM COMMENT "Compressing the man page")
# So is the package's changelog.
add_custom_command(OUTPUT ${dist}/changelog.gz
  COMMAND gzip -9 -n -c ${dist_in}/changelog > ${dist}/changelog.gz
  DEPENDS ${dist_in}/changelog COMMENT "Compressing the changelog")
# The desktop's icons: the window icon's drawing at each size.
add_custom_command(OUTPUT ${dist}/icons/256x256/apps/skyvorden.png
  COMMAND $<TARGET_FILE:skyvorden-assetgen> icons ${dist}/icons
  DEPENDS skyvorden-assetgen VERBATIM COMMENT "Drawing the desktop icons")
# The metainfo's screenshot, played by the headless runner: the first wave under fire. In the
# sanitizer builds the system libraries' own leaks are let through, as in the tests.
add_custom_command(OUTPUT ${dist}/screenshot.png
  COMMAND ${CMAKE_COMMAND} -E env
          LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
          $<TARGET_FILE:skyvorden-headless> --dir ${dist}/screenshot-run --frames 500
          --input ${dist_in}/screenshot.txt --shot 500:${dist}/screenshot.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${dist}/screenshot-run
  DEPENDS skyvorden-headless skyvorden_assets ${dist_in}/screenshot.txt
  VERBATIM COMMENT "Taking the metainfo's screenshot")
add_custom_target(skyvorden_dist ALL DEPENDS ${dist}/skyvorden.6.gz ${dist}/changelog.gz
  ${dist}/icons/256x256/apps/skyvorden.png ${dist}/screenshot.png)

install(TARGETS skyvorden skyvorden-headless RUNTIME DESTINATION ${SKYVORDEN_INSTALL_PROGRAMDIR})
install(PROGRAMS ${dist}/skyvorden DESTINATION ${SKYVORDEN_INSTALL_GAMESDIR})
install(FILES ${CMAKE_BINARY_DIR}/dat/svdat.dat ${CMAKE_BINARY_DIR}/dat/splash.dat
        DESTINATION ${SKYVORDEN_INSTALL_DATADIR}/dat)
install(FILES ${dist}/${SKYVORDEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${SKYVORDEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${dist}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${dist}/skyvorden.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist_in}/copyright ${dist}/changelog.gz ${dist}/screenshot.png DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/skyvorden)

set(CPACK_PACKAGE_NAME skyvorden)
set(CPACK_PACKAGE_VENDOR "The skyvorden developers")
set(CPACK_PACKAGE_CONTACT "The skyvorden developers <skyvorden@users.noreply.github.com>"
    CACHE STRING "The Debian package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertical shooting game: defend the planet from motherships")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small vertical shooting game in a tall window. The planet at the bottom is
the only resource: sixteen waves of motherships come down to drain its life.
You steer two units at once, a ship that fires twin shots and a cannon on the
planet's rim whose beam costs the planet life.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SKYVORDEN_HOMEPAGE})
# The libraries from what the programs link; the fonts the game asks fontconfig for by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic, fonts-ipafont-gothic")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
