# Windows: an installer made by NSIS (Program Files, a Start-menu entry, an
# uninstaller) and a portable zip holding only scoreboard.exe. `cpack` in
# the Windows build folder makes both (scripts/package-windows.sh).
# The exe stands alone in its Program Files folder.
install(TARGETS scoreboard RUNTIME DESTINATION .)

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_FILE_NAME "scoreboard-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Scoreboard")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Scoreboard")
# The Start-menu entry: scoreboard.exe, named "Scoreboard".
set(CPACK_PACKAGE_EXECUTABLES "scoreboard;Scoreboard")

# The zip is the exe alone, no folder around it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# A 64-bit installer: Debian's nsis ships amd64 stubs and plugins, so the
# installer needs no 32-bit Windows (nor Wine's 32-bit half here). Without
# the 64-bit root, NSIS installs under "Program Files (x86)".
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# Also the Start-menu folder's name.
set(CPACK_NSIS_PACKAGE_NAME "Scoreboard")
set(CPACK_NSIS_DISPLAY_NAME "Scoreboard")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_INSTALLED_ICON_NAME "scoreboard.exe")
set(CPACK_NSIS_MUI_ICON "${PROJECT_BINARY_DIR}/app/scoreboard.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_BINARY_DIR}/app/scoreboard.ico")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN "scoreboard.exe")
set(CPACK_NSIS_URL_INFO_ABOUT "${SCOREBOARD_HOMEPAGE}")
set(CPACK_NSIS_CONTACT "${SCOREBOARD_CONTACT}")
# The uninstaller removes what was installed and nothing else: config.ini in
# the user's Documents holds a match and stays.
