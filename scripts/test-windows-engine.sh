#!/usr/bin/env bash
# The Windows part without Qt for Windows: builds the engine, the store's
# platform layer and their doctest tests (crossbuild/) with MinGW-w64, runs
# them under Wine through ctest, and compiles every other source for syntax
# against the Linux Qt headers. WIN_BUILD_DIR chooses the build directory
# (default: build-windows-engine).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

BUILD_DIR=${WIN_BUILD_DIR:-build-windows-engine}
start=$(date +%s)
step "Configuring the Windows tree ($BUILD_DIR)" configure.log \
    cmake -S crossbuild -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.cmake"
step "Building the Windows tree" build.log cmake --build "$BUILD_DIR" --parallel "$JOBS"

# One Wine prefix, made before the tests, so no test pays for it or races
# another to create it; quiet, and without the .NET and HTML installers.
export WINEPREFIX
WINEPREFIX="$(cd "$BUILD_DIR" && pwd)/wineprefix"
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
step "Creating the Wine prefix" wineprefix.log /usr/lib/wine/wine64 wineboot --init
/usr/lib/wine/wineserver -w || true

echo "==> Running the Windows tests under Wine"
log="$(cd "$BUILD_DIR" && pwd)/test.log"
status=0
ctest --test-dir "$BUILD_DIR" -V --timeout 300 >"$log" 2>&1 || status=$?
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$log" || true
grep -h 'MESSAGE' -A1 "$log" || true
if [ "$status" -ne 0 ]; then
    echo "FAILED: the Windows tests. Full log: $log"
    exit "$status"
fi
grep -E 'tests passed, .* tests failed out of' "$log"
/usr/lib/wine/wineserver -k || true

step "Compiling every other source for Windows (syntax only)" windows-syntax.log \
    bash scripts/windows-syntax.sh
echo "==> Windows part took $(( $(date +%s) - start )) s"
