# What makes the game a desktop application: the icons (drawn by the asset generator from the
# ship), the menu entry, the AppStream metainfo, the manual page, and the Debian package built
# from the install tree. scripts/test-install.sh checks all of it.

set(ORBELUNE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
if(TARGET orbelune-assetgen)
    # The asset generator writes the icons with libpng; the game itself reads and writes PNG
    # through SDL_image.
    find_package(PNG REQUIRED)
    target_link_libraries(orbelune-assetgen PRIVATE PNG::PNG)
    add_custom_command(
        OUTPUT ${ORBELUNE_ICON_DIR}/.stamp
        COMMAND orbelune-assetgen --icons ${ORBELUNE_ICON_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${ORBELUNE_ICON_DIR}/.stamp
        DEPENDS orbelune-assetgen
        COMMENT "Drawing the icons into ${ORBELUNE_ICON_DIR}")
    add_custom_target(icons ALL DEPENDS ${ORBELUNE_ICON_DIR}/.stamp)
    add_dependencies(orbelune icons)
    install(DIRECTORY ${ORBELUNE_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# Manual pages are installed compressed, without a time stamp, so the package is the same on
# every build.
find_program(ORBELUNE_GZIP gzip REQUIRED)
set(ORBELUNE_MAN_PAGE ${CMAKE_BINARY_DIR}/orbelune.6.gz)
add_custom_command(
    OUTPUT ${ORBELUNE_MAN_PAGE}
    COMMAND ${ORBELUNE_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/dist/orbelune.6 > ${ORBELUNE_MAN_PAGE}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/orbelune.6
    COMMENT "Compressing the manual page")
add_custom_target(man_page ALL DEPENDS ${ORBELUNE_MAN_PAGE})

# The menu entry runs the program by the absolute path it is installed to, decided at install
# time (cmake/InstallDesktopEntry.cmake).
install(CODE "
    set(ORBELUNE_DESKTOP_SOURCE \"${CMAKE_SOURCE_DIR}/dist/org.orbelune.Orbelune.desktop\")
    set(ORBELUNE_DESKTOP_WORK \"${CMAKE_BINARY_DIR}/desktop-entry\")
    set(ORBELUNE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(ORBELUNE_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(SCRIPT cmake/InstallDesktopEntry.cmake)
install(FILES dist/org.orbelune.Orbelune.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORBELUNE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
# The documents the manual page sends a player to.
install(FILES README.md docs/settings.md docs/formats.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB (in the build folder): the package's dependencies are read from the libraries the
# program links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbelune)
set(CPACK_PACKAGE_VENDOR "The Orbelune developers")
set(CPACK_PACKAGE_CONTACT "The Orbelune developers <orbelune@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-stage horizontally scrolling shooting game")
# CPack adds the summary as the first line and indents the rest itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A tiny ship flies through a human body: a mouth ending with the cavity king,\nthen the throat with a mid-boss and the boss guarding the larynx. Keyboard or\ngame controller, with its own original pictures, music and sounds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
