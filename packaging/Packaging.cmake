# Installs the desktop entry and the icon next to the program and describes
# the Debian package that `cpack` (or the `package` target) builds from the
# installed tree.
include(GNUInstallDirs)

set(SCOREBOARD_APP_ID "scoreboard")

install(FILES "${CMAKE_CURRENT_LIST_DIR}/scoreboard.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
    RENAME "${SCOREBOARD_APP_ID}.desktop")
# The logo is 64x64, so it goes into the matching hicolor size folder.
install(FILES "${PROJECT_SOURCE_DIR}/resources/logo.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps"
    RENAME "${SCOREBOARD_APP_ID}.png")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "${SCOREBOARD_APP_ID}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Scoreboard developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen table-tennis scoreboard")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen scoreboard for table-tennis matches on a club or tournament PC "
    "driving a big display. It shows teams, players, games won, the points of the "
    "game in progress, the server and each side's time-out, and a strip with the "
    "points of every finished game. The operator works it from the keyboard, a "
    "context menu and click targets on the board.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "Scoreboard maintainer <maintainer@example.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SCOREBOARD_HOMEPAGE}")

# The Qt libraries come from dpkg-shlibdeps where it is installed, and are
# named by hand where it is not. Qt's extra platform plugins (qt6-wayland for
# a Wayland session), Qt's own translations and the CJK font that the Chinese
# texts need are loaded at run time, never linked, so no tool can find them:
# they are always named by hand.
set(_scoreboard_depends "qt6-qpa-plugins" "qt6-wayland" "qt6-translations-l10n" "fonts-noto-cjk")
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_EXECUTABLE)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    list(PREPEND _scoreboard_depends "libqt6widgets6" "libqt6gui6" "libqt6core6" "libqt6network6"
        "libqt6dbus6" "libxss1" "libx11-6")
endif()
list(JOIN _scoreboard_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
