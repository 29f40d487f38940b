#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest.
# Exits non-zero when anything fails. BUILD_DIR chooses the build directory
# (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages
configure
build

echo "==> Running tests"
log="$(cd "$BUILD_DIR" && pwd)/test.log"
# The keyboard tests need a real X server: give ctest one when there is none.
runner=()
if [ -z "${DISPLAY:-}" ]; then
    runner=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
status=0
"${runner[@]}" ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 600 \
    --parallel "$JOBS" >"$log" 2>&1 || status=$?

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
