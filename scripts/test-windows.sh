#!/usr/bin/env bash
# The Windows part of the test command: builds Qt for Windows first when the
# cache has none (scripts/build-qt-windows.sh, once per machine; when
# scripts/test.sh started it in the background, this waits for it), then the
# project's whole tree for Windows with MinGW-w64 against it: scoreboard.exe,
# the tests, the installer and the zip. Then runs under Wine, through ctest:
# the engine's and the store's tests, the board's tests on Qt's offscreen
# platform, scoreboard.exe driven with real input on a virtual display, and
# the installer.
# WIN_BUILD_DIR chooses the build directory (default: build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

BUILD_DIR=${WIN_BUILD_DIR:-build-windows}
start=$(date +%s)
mkdir -p "$BUILD_DIR"
build_abs=$(cd "$BUILD_DIR" && pwd)

windows_configure
qt_done=$(date +%s)
step "Building the Windows tree (log in $BUILD_DIR/build.log)" build.log \
    cmake --build "$BUILD_DIR" --parallel "$JOBS"
built=$(date +%s)

# The template Wine prefix, made once per build folder with its own home,
# so nothing lands in the user's real home: each real-input test copies it.
# The tests that ctest runs through Wine directly use a copy of their own.
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
template="$build_abs/wine-template"
if [ ! -f "$template/.made" ]; then
    rm -rf "$template" "$build_abs/wine-home"
    mkdir -p "$build_abs/wine-home/Documents"
    step "Creating the template Wine prefix" wineprefix.log \
        env HOME="$build_abs/wine-home" WINEPREFIX="$template" /usr/lib/wine/wine64 wineboot --init
    WINEPREFIX="$template" /usr/lib/wine/wineserver -w || true
    touch "$template/.made"
fi
export HOME_FOR_WINE="$build_abs/wine-home"
export WINEPREFIX="$build_abs/wineprefix"
if [ ! -f "$WINEPREFIX/.made" ]; then
    rm -rf "$WINEPREFIX"
    cp -a "$template" "$WINEPREFIX"
fi

echo "==> Running the Windows tests under Wine"
log="$build_abs/test.log"
runner=()
if [ -z "${DISPLAY:-}" ]; then
    runner=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
status=0
# Serially, as on Linux: the countdown tests time their ticks.
HOME="$HOME_FOR_WINE" "${runner[@]}" ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 600 \
    >"$log" 2>&1 || status=$?
/usr/lib/wine/wineserver -k 2>/dev/null || true
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$log" || true
tested=$(date +%s)

exe="$build_abs/scoreboard.exe"
installer=$(ls "$build_abs"/packages/scoreboard-*-win64.exe 2>/dev/null | head -n 1 || true)
echo "==> Windows timings: Qt $((qt_done - start)) s, build $((built - qt_done)) s, tests $((tested - built)) s, all $((tested - start)) s"
echo "==> scoreboard.exe $(stat -c %s "$exe") bytes (unstripped)${installer:+, installer $(stat -c %s "$installer") bytes}"
if [ "$status" -ne 0 ]; then
    sed -n '/tests passed, .* tests failed out of/,$p' "$log"
    echo "FAILED: the Windows tests. Full log: $log"
    exit "$status"
fi
grep -E 'tests passed, .* tests failed out of' "$log"
