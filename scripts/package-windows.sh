#!/usr/bin/env bash
# Makes the Windows installer and the portable zip:
#   dist/scoreboard-<version>-win64.exe   installer (Program Files, Start menu,
#                                         uninstaller)
#   dist/scoreboard-<version>-win64.zip   scoreboard.exe alone
# Builds Qt for Windows first when the cache has none (about an hour, once
# per machine). WIN_BUILD_DIR chooses the build directory (default:
# build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

BUILD_DIR=${WIN_BUILD_DIR:-build-windows}
install_packages
windows_configure
build scoreboard
mkdir -p dist
step "Making the installer and the zip (cpack)" cpack.log \
    sh -c "cd '$BUILD_DIR' && cpack -G 'NSIS;ZIP' -B '$(pwd)/dist'"
rm -rf dist/_CPack_Packages
ls -l dist/scoreboard-*-win64.*
