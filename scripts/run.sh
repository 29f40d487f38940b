#!/usr/bin/env bash
# Installs what is missing, builds the board and starts it full-screen.
# Without a display it starts a virtual one (Xvfb) so the board still runs.
# BUILD_DIR chooses the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages
configure
build scoreboard

board="$BUILD_DIR/app/scoreboard"
if [ -n "${DISPLAY:-}" ]; then
    echo "==> Starting the board on display $DISPLAY (quit: right click, 退出)"
    exec "$board"
fi
echo "==> No display found: starting the board on a virtual display (Xvfb, 1920x1080)"
echo "    Stop it with Ctrl+C."
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$board"
