# Windows: an installer made by NSIS (Program Files, a Start-menu entry, an
# uninstaller) and a portable zip holding only scoreboard.exe. `cpack` in
# the Windows build folder makes both (scripts/package-windows.sh).
# The exe stands alone in its Program Files folder.
install(TARGETS scoreboard RUNTIME DESTINATION .)

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_FILE_NAME "scoreboard-${PROJECT_VERSION}-win64")
# The folder in Program Files and the key of the Apps entry: the English name.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${SCOREBOARD_NAME_EN}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${SCOREBOARD_NAME_EN}")

# The zip is the exe alone, no folder around it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# The project's own script (packaging/NSIS.template.in): Chinese only, no
# licence page, no placeholders, and a running board ended before anything
# is copied or removed.
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
# The remote feature's firewall rule, run by the script's install and
# uninstall sections.
include(${CMAKE_CURRENT_LIST_DIR}/RemoteFirewall_win.cmake)
set(CPACK_SCOREBOARD_NAME_ZH "${SCOREBOARD_NAME_ZH}")
set(CPACK_SCOREBOARD_RUNNING_NAME "${SCOREBOARD_RUNNING_NAME}")
set(CPACK_SCOREBOARD_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")

# A 64-bit installer: Debian's nsis ships amd64 stubs and plugins, so the
# installer needs no 32-bit Windows (nor Wine's 32-bit half here). Without
# the 64-bit root, NSIS installs under "Program Files (x86)".
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${PROJECT_BINARY_DIR}/app/scoreboard.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_BINARY_DIR}/app/scoreboard.ico")
# The uninstaller removes what was installed and nothing else: config.ini in
# the user's Documents holds a match and stays.
