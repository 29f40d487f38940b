#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest.
# Exits non-zero when anything fails. BUILD_DIR chooses the build directory
# (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages
# Qt for Windows takes the better part of an hour the first time on a
# machine: it builds while the Linux part runs.
qt_windows_in_background
configure
build

echo "==> Running tests"
log="$(cd "$BUILD_DIR" && pwd)/test.log"
# Serially: the countdown tests time their ticks, and two cores shared by
# parallel tests would make that a test of the machine.
# The keyboard tests need a real X server: give ctest one when there is none.
runner=()
if [ -z "${DISPLAY:-}" ]; then
    runner=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
status=0
"${runner[@]}" ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 600 \
    >"$log" 2>&1 || status=$?

# Show each test's result line and ctest's summary, not the whole output.
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$log" || true
echo
if [ "$status" -ne 0 ]; then
    sed -n '/tests passed, .* tests failed out of/,$p' "$log"
    grep -q 'tests failed out of' "$log" || tail -n 40 "$log"
    echo "FAILED: running tests. Full log (with each failing test's output): $log"
    exit "$status"
fi
grep -E 'tests passed, .* tests failed out of' "$log"
grep -E '^Total Test time' "$log" || true


# The same tests again with the address and undefined-behaviour sanitizers,
# in a debug build of their own (the package check is left out: it builds a
# release package).
SAN_DIR=${SAN_DIR:-build-asan}
BUILD_DIR=$SAN_DIR BUILD_TYPE=Debug configure -DSCOREBOARD_SANITIZE=ON
BUILD_DIR=$SAN_DIR build
echo "==> Running tests with the sanitizers"
san_log="$(cd "$SAN_DIR" && pwd)/test.log"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$(pwd)/tests/sanitizer/lsan.supp"
san_status=0
"${runner[@]}" ctest --test-dir "$SAN_DIR" -E package_deb --output-on-failure --timeout 600 \
    >"$san_log" 2>&1 || san_status=$?
if [ "$san_status" -ne 0 ]; then
    sed -n '/tests passed, .* tests failed out of/,$p' "$san_log"
    echo "FAILED: running tests with the sanitizers. Full log: $san_log"
    exit "$san_status"
fi
grep -E 'tests passed, .* tests failed out of' "$san_log"

# Windows: Qt for Windows (waiting for the background build when there is
# one), scoreboard.exe, its tests, installer and zip built with MinGW-w64,
# and every Windows test run under Wine.
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
bash scripts/test-windows.sh
