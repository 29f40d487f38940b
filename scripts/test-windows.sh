#!/usr/bin/env bash
# The Windows part of the test command. By default it builds and tests what
# needs no Qt for Windows and compiles the rest for syntax
# (scripts/test-windows-engine.sh). With SCOREBOARD_WINDOWS_BOARD=1 it builds
# and tests the whole Windows board instead: Qt for Windows first when this
# machine has none (scripts/build-qt-windows.sh, about an hour, once per
# machine), then scoreboard.exe, its tests under Wine and the installer
# (scripts/test-windows-board.sh). The board's part is asked for, not taken
# whenever a Qt happens to be cached, until it has run green here.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${SCOREBOARD_WINDOWS_BOARD:-0}" = 1 ]; then
    exec bash scripts/test-windows-board.sh
fi
echo "==> The Windows board and its Wine tests are not part of this run"
echo "    (SCOREBOARD_WINDOWS_BOARD=1 adds them; see README, Windows)"
exec bash scripts/test-windows-engine.sh
