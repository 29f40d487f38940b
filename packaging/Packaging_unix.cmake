# The Debian package: the program, its desktop entry and its icon.
include(GNUInstallDirs)

install(TARGETS scoreboard RUNTIME DESTINATION bin)

install(FILES "${CMAKE_CURRENT_LIST_DIR}/scoreboard.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
    RENAME "${SCOREBOARD_APP_ID}.desktop")
# The logo is 64x64, so it goes into the matching hicolor size folder.
install(FILES "${PROJECT_SOURCE_DIR}/resources/logo.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps"
    RENAME "${SCOREBOARD_APP_ID}.png")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SCOREBOARD_HOMEPAGE}")

# The Qt libraries come from dpkg-shlibdeps where it is installed, and are
# named by hand where it is not. Qt's extra platform plugins (qt6-wayland for
# a Wayland session) and the CJK font that the Chinese texts need are loaded
# at run time, never linked, so no tool can find them: they are always named
# by hand. Qt's own translations are not needed: the program carries the
# Chinese one, the only one it uses.
set(_scoreboard_depends "qt6-qpa-plugins" "qt6-wayland" "fonts-noto-cjk")
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_EXECUTABLE)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    list(PREPEND _scoreboard_depends "libqt6widgets6" "libqt6gui6" "libqt6core6" "libqt6network6"
        "libqt6dbus6" "libxss1" "libx11-6")
endif()
list(JOIN _scoreboard_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

