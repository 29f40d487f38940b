#!/usr/bin/env bash
# The Windows part of the test command. With Qt for Windows on this machine
# (scripts/build-qt-windows.sh, about an hour once per machine) it builds and
# tests the whole Windows board: scoreboard.exe, its tests under Wine, the
# installer (scripts/test-windows-board.sh). Without it, it builds and tests
# what needs no Qt and compiles the rest for syntax
# (scripts/test-windows-engine.sh), and says that the board was not built.
# SCOREBOARD_BUILD_QT_WINDOWS=1 builds the Qt first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${SCOREBOARD_BUILD_QT_WINDOWS:-0}" = 1 ] || bash scripts/build-qt-windows.sh --cached >/dev/null; then
    exec bash scripts/test-windows-board.sh
fi
echo "==> Qt for Windows is not built on this machine: the Windows board and its Wine tests"
echo "    do not run (SCOREBOARD_BUILD_QT_WINDOWS=1 builds it first, about an hour)"
exec bash scripts/test-windows-engine.sh
