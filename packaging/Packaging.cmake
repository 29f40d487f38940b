# What is installed and the packages `cpack` (or the `package` target) builds
# from the installed tree: the Debian package (Packaging_unix.cmake), or the
# Windows installer and portable zip (Packaging_win.cmake).
set(SCOREBOARD_APP_ID "scoreboard")

set(CPACK_PACKAGE_NAME "${SCOREBOARD_APP_ID}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${SCOREBOARD_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen table-tennis scoreboard")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen scoreboard for table-tennis matches on a club or tournament PC "
    "driving a big display. It shows teams, players, games won, the points of the "
    "game in progress, the server and each side's time-out, and a strip with the "
    "points of every finished game. The operator works it from the keyboard, a "
    "context menu and click targets on the board.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "Scoreboard maintainer <maintainer@example.invalid>")
set(CPACK_STRIP_FILES ON)

include(${CMAKE_CURRENT_LIST_DIR}/Packaging_${SCOREBOARD_PLATFORM}.cmake)

include(CPack)
