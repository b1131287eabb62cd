# The Debian package, made by CPack from the install rules: what `make
# install` puts under its prefix, here under /usr, with the binary stripped
# and the dependencies read from the shared libraries it links
# (dpkg-shlibdeps), plus the font that stands in for the game's own. It
# recommends Qt's Wayland plugin, without which a Wayland desktop runs the
# game through XWayland, and Qt's French texts, without which the toolkit's
# own (an entry's context menu) are English: the game plays either way.
# Included from the top-level CMakeLists, where CPack must be.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelk-flechettes)
set(CPACK_PACKAGE_CONTACT ${ZELK_MAINTENEUR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The narrow face: Debian 13 ships it on its own, Debian 12 within the
# Liberation faces before their version 2. Then Liberation Sans, the recap
# chart's, which both releases' fonts-liberation hold.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation-sans-narrow | fonts-liberation (<< 1:2), fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "darts game against the computer, in French")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Each side starts at 50 points and counts down to exactly 0. On your turn
you aim at one of the four quadrants of the board and the dart lands at
random inside it; the computer throws anywhere on the board's square. A
throw that would take a side below 0 is void. A chart of every dart ends
the match.")

# The release day, noon UTC, in seconds since 1970.
execute_process(
    COMMAND date -u -d "${ZELK_DATE_VERSION} 12:00" +%s
    OUTPUT_VARIABLE ZELK_EPOQUE_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY
)
configure_file(${CMAKE_CURRENT_LIST_DIR}/paquet_reproductible.cmake.in paquet_reproductible.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/paquet_reproductible.cmake)
include(CPack)
